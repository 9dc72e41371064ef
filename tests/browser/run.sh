#!/usr/bin/env bash
# Runs the browser tests: installs playwright-core into tests/browser/node_modules when missing, then
# runs `node --test` on tests/browser/*.test.mjs with Debian's chromium. Each test file starts a server
# of its own from build/quelvintorad (session.mjs). Builds nothing: ./test builds first.
set -euo pipefail
cd "$(dirname "$0")"
binary="$(realpath "${QV_BINARY:-../../build/quelvintorad}")"
[ -x "$binary" ] || { echo "run.sh: $binary is not built" >&2; exit 1; }
chromium_path="$(command -v chromium)" || { echo "run.sh: chromium is not installed" >&2; exit 1; }
if [ ! -d node_modules/playwright-core ]; then
  npm install --no-audit --no-fund --no-package-lock --loglevel=error >/dev/null
fi
QV_BINARY="$binary" QV_CHROMIUM="$chromium_path" node --test ./*.test.mjs
