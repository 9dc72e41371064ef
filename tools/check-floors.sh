#!/usr/bin/env bash
# Checks that every source file includes headers only from its own floor or the floors below it. The
# floors, lowest first: platform, database, frame, the four areas (which include none of each other),
# classes, the server (host/), the hosting pages (host/pages/), and the program's main (host/main.cpp),
# which registers the pages with the server. Prints each include that breaks the order and fails when there is one.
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
  [host/pages]="platform database frame $areas classes host"
  [host/main.cpp]="platform database frame $areas classes host host/pages"
)
# The files of each floor: a folder without its subfolders that are floors of their own.
floor_files() {
  case "$1" in
    host) find host -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) ! -name main.cpp ;;
    host/main.cpp) echo host/main.cpp ;;
    *) find "$1" -type f \( -name '*.h' -o -name '*.cpp' \) ;;
  esac
}

broken=0
for folder in platform database frame $areas classes host host/pages host/main.cpp; do
  [ -e "$folder" ] || continue
  while IFS= read -r found; do
    file="${found%%:*}"
    line="${found#*:}" && line="${line%%:*}"
    header="${found#*\"}" && header="${header%%\"*}"
    included="${header%%/*}"
    case "$header" in host/pages/*) included="host/pages" ;; esac
    case " $folder ${below[$folder]} " in
      *" $included "*) ;;
      *) echo "$file:$line: $folder/ includes $header, a header of a floor above it or beside it"
         broken=1 ;;
    esac
  done < <(floor_files "$folder" | sort | xargs -r grep -Hn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' || true)
done
if [ "$broken" -eq 0 ]; then echo "check-floors: every include goes to its own floor or one below"; fi
exit "$broken"
