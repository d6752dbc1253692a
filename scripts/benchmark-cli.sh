#!/usr/bin/env bash
# Times vocabra-count listing the corpus repeated 10 times (about 43 MB) to
# /dev/null beside `wc -w` on the same file, median of 5 runs each, and
# reports its peak memory against the input size. The --unicode word rule is
# timed on the same file, as a throughput. Then the same for texts of other
# kinds, generated from a fixed seed into a temporary folder, beside
# `wc -w`, Python's collections.Counter, `sort | uniq -c` and a plain
# open-addressing counter in C (bench/c_counter/wordfreq.c).
#
#   scripts/benchmark-cli.sh [path/to/vocabra-count]
#   QUICK=1 scripts/benchmark-cli.sh     only the corpus x10
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/benchmark-common.sh benchmark-cli "${1:-}"
input_bytes=$(stat -c %s "$input")

runs=5
# CPU seconds (user + system) of one run: on a shared machine the wall clock
# also counts the time spent waiting for a core.
cpu_seconds() {
  /usr/bin/time -f "%U %S" -o "$work/cpu" "$@" >/dev/null
  awk '{ printf "%.4f\n", $1 + $2 }' "$work/cpu"
}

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

[ -n "${QUICK:-}" ] && exit 0

# --- Other kinds of text -----------------------------------------------

cc -O2 -o "$work/wordfreq" bench/c_counter/wordfreq.c
cat >"$work/counter.py" <<'PY'
import collections, sys
with open(sys.argv[1], encoding="utf-8") as f:
    counts = collections.Counter(word.lower() for word in f.read().split())
for word, count in counts.most_common():
    print(count, word)
PY

# Median seconds of 3 runs of a command.
median3() {
  local times=()
  for _ in 1 2 3; do times+=("$(seconds "$@")"); done
  printf '%s\n' "${times[@]}" | median
}
peak_mb() {
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1 | awk '{ printf "%.0f", $1 / 1024 }'
}
sort_uniq() { tr -s '[:space:]' '\n' <"$1" | sort | uniq -c; }
report() {  # name, file, then our options
  local name=$1 file=$2
  shift 2
  "$binary" "$@" "$file" >/dev/null
  local ours wc py su c mb size
  ours=$(median3 "$binary" "$@" "$file")
  wc=$(median3 wc -w "$file")
  c=$(median3 "$work/wordfreq" "$file")
  py=$(seconds python3 "$work/counter.py" "$file")
  su=$(seconds bash -c "$(declare -f sort_uniq); sort_uniq '$file'")
  mb=$(peak_mb "$binary" "$@" "$file")
  size=$(stat -c %s "$file")
  awk -v n="$name" -v o="$ours" -v w="$wc" -v c="$c" -v p="$py" -v s="$su" -v mb="$mb" -v size="$size" 'BEGIN {
    printf "%-34s %6.3f s %7.1f MB/s %5d MB peak | wc -w %6.3f s (%.2fx) | C counter %6.3f s (%.2fx) | Counter %6.2f s (%.2fx) | sort|uniq -c %6.2f s\n",
      n, o, size / 1e6 / o, mb, w, o / w, c, o / c, p, o / p, s
  }'
}

echo
echo "Other texts (ours: median of 3; ratios are our time over theirs):"
python3 scripts/make-workload.py distinct "$work/distinct.txt"
report "2 million distinct words (18 MB)" "$work/distinct.txt"
rm -f "$work/distinct.txt"
python3 scripts/make-workload.py nonascii "$work/nonascii.txt"
report "Cyrillic/Greek/accented Zipf (42 MB)" "$work/nonascii.txt"
rm -f "$work/nonascii.txt"
python3 scripts/make-workload.py short "$work/short.txt"
report "one- and two-letter words (42 MB)" "$work/short.txt"
rm -f "$work/short.txt"

filters=(--ignore-numbers --need-vowel --min 3 --max 10)
filtered_run=("$binary" "${filters[@]}" "$input")
plain_run=("$binary" "$input")
in_turn 5 filtered_run plain_run | awk '{
  printf "corpus x10 with %s: %.3f s against %.3f s unfiltered, %.2fx, the middle of 5 alternating rounds (aim: at most 1.10x)\n", "'"${filters[*]}"'", $2, $3, $1
}'

for _ in 1 2 3 4 5; do cat "$input"; done >"$work/corpus-x50.txt"
rm -f "$input"
all_cores=("$binary" "$work/corpus-x50.txt")
one_core=("$binary" --threads 1 "$work/corpus-x50.txt")
cmp -s <("${one_core[@]}") <("${all_cores[@]}") && same=identical || same=DIFFERENT
in_turn 5 all_cores one_core | awk -v s="$same" '{
  printf "corpus x50 (217 MB): %.3f s on all cores against %.3f s on one, %.2fx, the middle of 5 alternating rounds (aim: at most 0.55x); output %s\n", $2, $3, $1, s
}'
