#!/usr/bin/env bash
# Installs the live tests' npm packages from the lock file: playwright-core,
# which drives the system's Chromium, and ws, the WebSocket client that talks
# WebDriver BiDi to the system's Firefox. No browser is ever downloaded.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -x /usr/bin/chromium ] && [ ! -x /usr/bin/firefox-esr ]; then
  echo "live tests skipped: neither /usr/bin/chromium nor /usr/bin/firefox-esr is installed (scripts/setup.sh --tests)"
  exit 77
fi
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "live tests skipped: node and npm are not installed"
  exit 77
fi
if ! node -e 'process.exit(Number(process.versions.node.split(".")[0]) >= 18 ? 0 : 1)'; then
  echo "live tests: Node $(node --version) is too old; playwright-core needs Node 18 or newer" >&2
  exit 1
fi
version() {
  node -p "try { require('./$1/package.json').version } catch (e) { '' }"
}
for package in playwright-core ws; do
  wanted=$(node -p "require('./package-lock.json').packages['node_modules/$package'].version")
  if [ "$wanted" != "$(version "node_modules/$package")" ]; then
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
    break
  fi
done
echo "live tests: playwright-core $(version node_modules/playwright-core), ws $(version node_modules/ws)," \
  "$(/usr/bin/chromium --version 2>/dev/null || echo no Chromium), $(/usr/bin/firefox-esr --version 2>/dev/null || echo no Firefox)"
