#!/usr/bin/env bash
# Times the real window offscreen on the corpus: opening a 2 MB unbreakable
# word, the corpus on one 13 MB line and a 43 MB text with lines (all made
# at run time); List! until the grid is filled (and the longest gap between
# event-loop turns); saving or copying a 500,000-row grid. Then the sort
# benchmarks.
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
build/dev/bench/sort_benchmarks
