#!/usr/bin/env bash
# Times the analysis features on the corpus repeated ten times: a listing
# with no stop list against one with the 500 most frequent words as stop
# list, the figures of the listing, and what the statistics window and its
# charts add to a listing in the real window, offscreen.
#
#   scripts/benchmark-analysis.sh [path/to/kjvbible.txt]
set -euo pipefail
cd "$(dirname "$0")/.."

corpus=${1:-../shared/corpus/kjvbible.txt}
if [ ! -f "$corpus" ]; then
  echo "benchmark-analysis: skipped, $corpus is missing"
  exit 0
fi
corpus=$(realpath "$corpus")

[ -f build/dev/build.ninja ] || cmake --preset dev >/dev/null
cmake --build build/dev --target analysis_benchmarks vocabra_analysis_window_benchmarks -j2 >/dev/null
# Interleaved repetitions, so that a busy machine weighs on both listings
# alike; compare the CPU times.
VOCABRA_CORPUS=$corpus build/dev/bench/analysis_benchmarks --benchmark_repetitions=12 \
  --benchmark_enable_random_interleaving=true --benchmark_min_time=1 \
  --benchmark_report_aggregates_only=true
QT_QPA_PLATFORM=offscreen build/dev/bench/gui/vocabra_analysis_window_benchmarks "$corpus" 2>/dev/null
