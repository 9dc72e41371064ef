#!/usr/bin/env bash
# Runs the browser tests: installs playwright-core into tests/browser/node_modules when missing, starts
# the built build/quelvintorad on a free loopback port with a temporary data folder and a fixed picture
# code, runs `node --test` on tests/browser/*.test.mjs against it with Debian's chromium, and stops it.
# Builds nothing: ./test builds first.
set -euo pipefail
cd "$(dirname "$0")"
binary="${QV_BINARY:-../../build/quelvintorad}"
[ -x "$binary" ] || { echo "run.sh: $binary is not built" >&2; exit 1; }
chromium_path="$(command -v chromium)" || { echo "run.sh: chromium is not installed" >&2; exit 1; }
if [ ! -d node_modules/playwright-core ]; then
  npm install --no-audit --no-fund --no-package-lock --loglevel=error >/dev/null
fi

data="$(mktemp -d)"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$data"
}
trap cleanup EXIT

picture_code=2468
"$binary" serve --listen 127.0.0.1:0 --data "$data/data" --fixed-picture-code "$picture_code" >"$data/out" 2>"$data/err" &
server_pid=$!
# The first start prints where it listens, then the administrator's password.
for _ in $(seq 1 100); do
  grep -q '^admin password: ' "$data/out" 2>/dev/null && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$data/err" >&2; exit 1; }
  sleep 0.1
done
base_url="$(sed -n 's/^listening on //p' "$data/out")"
admin_password="$(sed -n 's/^admin password: //p' "$data/out")"
[ -n "$base_url" ] && [ -n "$admin_password" ] || { echo "run.sh: the server did not start" >&2; cat "$data/err" >&2; exit 1; }

QV_BASE_URL="$base_url" QV_ADMIN_PASSWORD="$admin_password" QV_PICTURE_CODE="$picture_code" \
  QV_CHROMIUM="$chromium_path" node --test ./*.test.mjs
