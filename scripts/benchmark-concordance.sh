#!/usr/bin/env bash
# Times vocabra-count on the corpus repeated 10 times (about 43 MB): the
# word listing, the bigram listing (aim: at most 2x the word listing) and
# the concordance of "the" (about 640,000 hits), each also under --unicode,
# and the trigram listing; median of 5 runs each, output thrown away. The engine alone: build/dev/bench/concordance_benchmarks.
#
#   scripts/benchmark-concordance.sh [path/to/vocabra-count]
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/benchmark-common.sh benchmark-concordance "${1:-}"

runs=5

"$binary" "$input" >/dev/null  # fills the page cache
: >"$work/words"
: >"$work/bigrams"
: >"$work/trigrams"
: >"$work/kwic"
: >"$work/uwords"
: >"$work/ubigrams"
: >"$work/ukwic"
# Alternated so that all of them see the same load of a shared machine.
for _ in $(seq "$runs"); do
  seconds "$binary" "$input" >>"$work/words"
  seconds "$binary" --ngrams 2 "$input" >>"$work/bigrams"
  seconds "$binary" --ngrams 3 "$input" >>"$work/trigrams"
  seconds "$binary" --kwic the "$input" >>"$work/kwic"
  seconds "$binary" --unicode "$input" >>"$work/uwords"
  seconds "$binary" --unicode --ngrams 2 "$input" >>"$work/ubigrams"
  seconds "$binary" --unicode --kwic the "$input" >>"$work/ukwic"
done
words=$(median <"$work/words")
bigrams=$(median <"$work/bigrams")
trigrams=$(median <"$work/trigrams")
kwic=$(median <"$work/kwic")
uwords=$(median <"$work/uwords")
ubigrams=$(median <"$work/ubigrams")
ukwic=$(median <"$work/ukwic")

echo "vocabra-count on $(basename "$corpus") x10, median of $runs runs:"
awk -v w="$words" -v b="$bigrams" -v t="$trigrams" -v k="$kwic" -v uw="$uwords" -v ub="$ubigrams" -v uk="$ukwic" 'BEGIN {
  printf "  word listing          %7.3f s\n", w
  printf "  --ngrams 2            %7.3f s  (%.2fx the word listing; aim: 2x or below)\n", b, b / w
  printf "  --ngrams 3            %7.3f s  (%.2fx the word listing)\n", t, t / w
  printf "  --kwic the            %7.3f s  (every hit written out)\n", k
  printf "  --unicode             %7.3f s\n", uw
  printf "  --unicode --ngrams 2  %7.3f s  (%.2fx the --unicode word listing)\n", ub, ub / uw
  printf "  --unicode --kwic the  %7.3f s\n", uk
}'
