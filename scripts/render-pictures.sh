#!/usr/bin/env bash
# Renders the Help window's pictures and docs/screenshot.png from the real
# main window, offscreen, listing samples/sample.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset dev >/dev/null
cmake --build --preset dev --target vocabra_render_pictures
QT_QPA_PLATFORM=offscreen build/dev/tools/vocabra_render_pictures \
  samples/sample.txt ui/secondary/pictures docs/screenshot.png
# The pictures are compiled in: rebuild so the program shows the new ones.
cmake --build --preset dev
