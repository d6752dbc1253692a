#!/usr/bin/env bash
# Times vocabra-count listing the corpus repeated 10 times (about 43 MB) to
# /dev/null beside `wc -w` on the same file, median of 5 runs each, and
# reports its peak memory against the input size. The --unicode word rule is
# timed on the same file, as a throughput.
#
#   scripts/benchmark-cli.sh [path/to/vocabra-count]
set -euo pipefail
cd "$(dirname "$0")/.."

corpus=../shared/corpus/kjvbible.txt
if [ ! -f "$corpus" ]; then
  echo "benchmark-cli: skipped, $corpus is missing"
  exit 0
fi

binary=${1:-build/dev/cli/vocabra-count}
if [ ! -x "$binary" ]; then
  [ -f build/dev/build.ninja ] || cmake --preset dev >/dev/null
  cmake --build build/dev --target vocabra-count -j2 >/dev/null
  binary=build/dev/cli/vocabra-count
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/corpus-x10.txt
for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$corpus"; done >"$input"
input_bytes=$(stat -c %s "$input")

runs=5
# Seconds taken by one run of the command, output thrown away.
seconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f\n", e - s }'
}
# CPU seconds (user + system) of one run: on a shared machine the wall clock
# also counts the time spent waiting for a core.
cpu_seconds() {
  /usr/bin/time -f "%U %S" -o "$work/cpu" "$@" >/dev/null
  awk '{ printf "%.4f\n", $1 + $2 }' "$work/cpu"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One untimed run of each fills the page cache for both alike.
"$binary" "$input" >/dev/null
"$binary" --unicode "$input" >/dev/null
wc -w "$input" >/dev/null

# Alternated so that both see the same load of a shared machine.
: >"$work/count.times"
: >"$work/wc.times"
: >"$work/unicode.times"
for _ in $(seq "$runs"); do
  seconds "$binary" "$input" >>"$work/count.times"
  seconds wc -w "$input" >>"$work/wc.times"
  seconds "$binary" --unicode "$input" >>"$work/unicode.times"
done
count_median=$(median <"$work/count.times")
wc_median=$(median <"$work/wc.times")
unicode_median=$(median <"$work/unicode.times")
unicode_cpu=""
if [ -x /usr/bin/time ]; then
  for _ in $(seq "$runs"); do cpu_seconds "$binary" --unicode "$input"; done >"$work/unicode.cpu"
  unicode_cpu=$(median <"$work/unicode.cpu")
fi

# Peak resident memory in KB of one more run.
if [ -x /usr/bin/time ]; then
  peak_kb=$(/usr/bin/time -v "$binary" "$input" 2>&1 >/dev/null |
    awk -F': ' '/Maximum resident set size/ { print $2 }')
else
  peak_kb=$(python3 -c '
import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$binary" "$input")
fi

echo "vocabra-count on $(basename "$corpus") x10 ($input_bytes bytes), median of $runs runs, locale ${LC_ALL:-${LANG:-C}}:"
awk -v c="$count_median" -v w="$wc_median" -v u="$unicode_median" -v ucpu="$unicode_cpu" \
    -v kb="$peak_kb" -v size="$input_bytes" 'BEGIN {
  printf "  vocabra-count > /dev/null  %7.3f s\n", c
  printf "  wc -w                      %7.3f s\n", w
  printf "  ratio                      %7.2fx wc -w (aim: 1.0x or below)\n", c / w
  printf "  peak memory                %7.1f MB, %.2fx the input (aim: below 2x)\n", kb / 1024, kb * 1024 / size
  printf "  vocabra-count --unicode    %7.3f s, %.0f MB/s (aim: 100 MB/s or more)\n", u, size / u / 1e6
  if (ucpu != "") printf "    in CPU time (user + sys)   %7.3f s, %.0f MB/s\n", ucpu, size / ucpu / 1e6
}'
