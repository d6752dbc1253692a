#!/usr/bin/env bash
# Times the real window offscreen on the corpus: opening a 2 MB unbreakable
# word, the corpus on one 13 MB line and a 43 MB text with lines (all made
# at run time); List! until the grid is filled (and the longest gap between
# event-loop turns); saving or copying a 500,000-row grid. Then List! over a
# full grid with accessibility off and on, the Concordance and N-grams
# windows on the corpus x10, and the sort benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."

corpus=../shared/corpus/kjvbible.txt
if [ ! -f "$corpus" ]; then
  echo "benchmark-window: skipped, $corpus is missing"
  exit 0
fi

cmake --preset dev >/dev/null
cmake --build --preset dev --target vocabra_window_benchmarks sort_benchmarks >/dev/null
QT_QPA_PLATFORM=offscreen build/dev/bench/gui/vocabra_window_benchmarks "$corpus" 2>/dev/null

# Accessibility needs Qt's AT-SPI bridge, which the offscreen platform
# lacks: a virtual display, a private session bus and its accessibility bus.
launcher=/usr/libexec/at-spi-bus-launcher
if command -v xvfb-run >/dev/null && command -v dbus-run-session >/dev/null && [ -x "$launcher" ]; then
  dbus-run-session -- bash -c '
    "$1" --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    sleep 1
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb xvfb-run -a \
      build/dev/bench/gui/vocabra_window_benchmarks --accessibility "$2" 2>/dev/null
    kill "$launcher"' accessibility "$launcher" "$corpus" 2>/dev/null
else
  echo "accessibility benchmarks: skipped, xvfb-run, dbus-run-session or $launcher is missing"
fi
build/dev/bench/sort_benchmarks
