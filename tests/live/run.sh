#!/usr/bin/env bash
# Runs one group of live tests; exits 77 (skipped) when the browser or node
# is missing, so that machines without them still pass the other tests.
set -euo pipefail
cd "$(dirname "$0")"
case $1 in
  firefox_*) browser=/usr/bin/firefox-esr client=ws ;;
  *) browser=/usr/bin/chromium client=playwright-core ;;
esac
if [ ! -x "$browser" ]; then
  echo "live tests skipped: $browser is not installed (scripts/setup.sh --tests)"
  exit 77
fi
if ! command -v node >/dev/null || [ ! -d "node_modules/$client" ]; then
  echo "live tests skipped: node or $client is missing (tests/live/setup.sh)"
  exit 77
fi
exec node --test "$1.test.mjs"
