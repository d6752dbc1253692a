# Sourced by the benchmark scripts from the project root:
#
#   source scripts/benchmark-common.sh NAME [path/to/vocabra-count]
#
# Sets $corpus (VOCABRA_CORPUS, or the shared corpus), $binary (built when
# none is given), $work (a temporary folder removed on exit) and $input (the
# corpus repeated ten times in it), and defines seconds, median and in_turn.
# Exits with a message when the corpus is missing.

corpus=${VOCABRA_CORPUS:-../shared/corpus/kjvbible.txt}
if [ ! -f "$corpus" ]; then
  echo "$1: skipped, $corpus is missing"
  exit 0
fi

binary=${2:-build/dev/cli/vocabra-count}
if [ ! -x "$binary" ]; then
  [ -f build/dev/build.ninja ] || cmake --preset dev >/dev/null
  cmake --build build/dev --target vocabra-count -j2 >/dev/null
  binary=build/dev/cli/vocabra-count
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/corpus-x10.txt
for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$corpus"; done >"$input"

# Seconds taken by one run of the command, output thrown away.
seconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f\n", e - s }'
}
# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Times two commands in turn, ROUNDS times, and prints the middle round by
# the ratio of their times: "ratio first-seconds second-seconds". Taken in
# turn, both see the same load of a shared machine, whose speed can swing
# by half from one minute to the next.
#
#   in_turn ROUNDS FIRST SECOND    # FIRST, SECOND: names of arrays
in_turn() {
  local rounds=$1
  local -n first_command=$2 second_command=$3
  local round first second
  for ((round = 0; round < rounds; ++round)); do
    first=$(seconds "${first_command[@]}")
    second=$(seconds "${second_command[@]}")
    awk -v f="$first" -v s="$second" 'BEGIN { printf "%.4f %.4f %.4f\n", f / s, f, s }'
  done | sort -g | sed -n "$(((rounds + 1) / 2))p"
}
