#!/usr/bin/env bash
# Installs the Debian packages that building, serving and testing need, when missing. Idempotent and
# quiet but for one line on stderr naming what it installs; runs apt-get update at most once per
# call. Usage: tools/install-deps.sh build|test
set -euo pipefail
packages=(g++ cmake make pkg-config libsqlite3-dev libcpp-httplib-dev)
if [ "${1:-build}" = test ]; then
  packages+=(googletest libgtest-dev libbenchmark-dev chromium fonts-wqy-microhei openssl coreutils)
  # Node.js may come from elsewhere than Debian; install Debian's only when there is none.
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi
