#!/usr/bin/env bash
# Times the real window offscreen on the corpus: opening a 2 MB unbreakable
# word, the corpus on one 13 MB line and a 43 MB text with lines (all made
# at run time); the peak memory of a process that only opens and lists the
# 43 MB text; List! until the grid is filled (and the longest gap between
# event-loop turns); saving or copying a 500,000-row grid; repainting a grid
# that shows a 2 MB word. Then List! over a full grid with accessibility off
# and on, the Concordance and N-grams windows on the corpus x10, and the sort
# benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/benchmark-common.sh benchmark-window

cmake --preset dev >/dev/null
cmake --build --preset dev --target vocabra_window_benchmarks sort_benchmarks vocabra-count >/dev/null
results=$(QT_QPA_PLATFORM=offscreen build/dev/bench/gui/vocabra_window_benchmarks "$corpus" 2>/dev/null)
echo "$results"

QT_QPA_PLATFORM=offscreen build/dev/bench/gui/vocabra_window_benchmarks --memory "$input" 2>/dev/null

# The window's List! beside vocabra-count on the same 43 MB text, in
# alternating rounds so that both see the same load of a shared machine.
"$binary" "$input" >/dev/null
: >"$work/list.rounds"
for _ in 1 2 3; do
  window_list=$(QT_QPA_PLATFORM=offscreen build/dev/bench/gui/vocabra_window_benchmarks --list "$input" 2>/dev/null |
                sed -n 's/^List! on .* until the grid is filled: median \([0-9.e-]*\) s.*/\1/p')
  cli_list=$(for _ in 1 2 3; do seconds "$binary" "$input"; done | median)
  awk -v w="$window_list" -v c="$cli_list" 'BEGIN { printf "%.4f %.4f %.4f\n", w / c, w, c }' >>"$work/list.rounds"
done
sort -g "$work/list.rounds" | sed -n 2p | awk '{
  printf "List! on the corpus x10 in the window %.3f s against vocabra-count %.3f s: %.2fx, the middle of 3 alternating rounds (aim: at most 1.2x)\n", $2, $3, $1
}'

# List! on 2 million distinct words, in the window and in vocabra-count.
python3 scripts/make-workload.py distinct "$work/distinct.txt"
many=$(QT_QPA_PLATFORM=offscreen build/dev/bench/gui/vocabra_window_benchmarks --list "$work/distinct.txt" 2>/dev/null)
echo "$many"
"$binary" "$work/distinct.txt" >/dev/null
cli_many=$(for _ in 1 2 3; do seconds "$binary" "$work/distinct.txt"; done | median)
window_many=$(sed -n 's/^List! on distinct.txt until the grid is filled: median \([0-9.e-]*\) s.*/\1/p' <<<"$many")
awk -v w="$window_many" -v c="$cli_many" 'BEGIN {
  printf "List! on 2 million distinct words in the window %.3f s against vocabra-count %.3f s: %.2fx\n", w, c, w / c
}'
rm -f "$work/distinct.txt"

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
