#!/usr/bin/env bash
# Checks that every source file includes headers only from its own floor or the floors below it. The
# floors, lowest first: platform, database, frame, the four areas (which include none of each other),
# classes, host. Prints each include that breaks the order and fails when there is one.
# Usage: tools/check-floors.sh [SOURCE_DIR] (by default the source tree this script lives in).
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

areas="parties catalogue service trade"
# What each folder may include besides its own headers.
declare -A below=(
  [platform]=""
  [database]="platform"
  [frame]="platform database"
  [parties]="platform database frame"
  [catalogue]="platform database frame"
  [service]="platform database frame"
  [trade]="platform database frame"
  [classes]="platform database frame $areas"
  [host]="platform database frame $areas classes"
)

broken=0
for folder in platform database frame $areas classes host; do
  [ -d "$folder" ] || continue
  while IFS= read -r found; do
    file="${found%%:*}"
    line="${found#*:}" && line="${line%%:*}"
    header="${found#*\"}" && header="${header%%\"*}"
    included="${header%%/*}"
    case " $folder ${below[$folder]} " in
      *" $included "*) ;;
      *) echo "$file:$line: $folder/ includes $header, a header of a floor above it or beside it"
         broken=1 ;;
    esac
  done < <(grep -rHn --include='*.h' --include='*.cpp' -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' "$folder" || true)
done
if [ "$broken" -eq 0 ]; then echo "check-floors: every include goes to its own floor or one below"; fi
exit "$broken"
