#!/usr/bin/env bash
# Renders the main dialog (as it opens, rolled up, each menu) and the profile
# dialogs under Xvfb into build/screenshots/*.png. Needs a build
# (scripts/build.sh) and xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

tool=build/bin/hakobune_screenshots
out=${1:-build/screenshots}
if [ ! -x "$tool" ]; then
  echo "screenshots: build first (bash scripts/build.sh)" >&2
  exit 1
fi
command -v xvfb-run >/dev/null || { echo "screenshots: xvfb-run is missing (scripts/setup.sh --tests)" >&2; exit 1; }
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime/config QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1024x768x24" "$tool" "$out"
