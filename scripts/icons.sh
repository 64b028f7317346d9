#!/usr/bin/env bash
# Renders the icon drawing (data/icons/hakobune.svg) into the PNG sizes the
# desktop and the extension use. The PNGs are committed, so a build needs no
# SVG renderer; run this after changing the drawing (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."

command -v rsvg-convert >/dev/null || { echo "icons: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }
drawing=data/icons/hakobune.svg
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$drawing" -o "data/icons/hakobune-$size.png"
done
for size in 16 32 48 128; do
  rsvg-convert -w "$size" -h "$size" "$drawing" -o "extension/icons/icon-$size.png"
done
