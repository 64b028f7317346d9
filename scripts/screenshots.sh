#!/usr/bin/env bash
# Renders every window and question of the programs (the list is Shots() in
# app/main/screenshot_tool.cpp) under Xvfb into build/screenshots/*.png, or
# into OUTDIR; names after it take only those pictures. Needs a build
# (scripts/build.sh), xvfb and Qt's Japanese texts (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

tool=build/bin/hakobune_screenshots
out=${1:-build/screenshots}
shift || true
if [ ! -x "$tool" ]; then
  echo "screenshots: build first (bash scripts/build.sh)" >&2
  exit 1
fi
command -v xvfb-run >/dev/null || { echo "screenshots: xvfb-run is missing (scripts/setup.sh --tests)" >&2; exit 1; }
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
# As a Japanese desktop shows them: dates and sizes in the file dialogs too.
LANG=ja_JP.UTF-8 XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime/config QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1024x768x24" "$tool" "$out" "$@"
