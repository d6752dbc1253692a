#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang with AddressSanitizer
# and UBSan) and runs each for SECONDS (default 60), one process per core at
# a time. Without target names every target runs.
#
#   scripts/fuzz.sh [SECONDS] [TARGET ...]
#
# Each target starts from its checked-in seeds in fuzz/corpus/<target>; the
# inputs it finds are kept in build/fuzz/corpus/<target> for the next run,
# a failing input in build/fuzz/artifacts/, the whole output in
# build/fuzz/logs/<target>.log. The exit status is 1 when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")

cmake --preset fuzz >/dev/null
# Every target the build defines.
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets <build/fuzz/fuzz_targets.txt
fi
cmake --build --preset fuzz --target "${targets[@]}"

mkdir -p build/fuzz/artifacts build/fuzz/logs

# Runs one target and prints its line of the summary; fails with it.
run_target() {
  local target=$1
  local log="build/fuzz/logs/$target.log"
  mkdir -p "build/fuzz/corpus/$target"
  if build/fuzz/fuzz/"$target" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="build/fuzz/artifacts/$target-" \
       "build/fuzz/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)
    printf '%-28s ok  %12s runs in %ss  %s\n' "$target" "$runs" "$seconds" "$coverage"
  else
    printf '%-28s FAILED, see %s\n' "$target" "$log"
    grep -E 'fuzz check failed|ERROR:|SUMMARY:|Test unit written' "$log" | head -n 5 || true
    return 1
  fi
}

# One target per core at a time; the summaries come out in the given order.
jobs=$(nproc)
running=0
for target in "${targets[@]}"; do
  run_target "$target" >"build/fuzz/logs/$target.summary" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

failed=()
for target in "${targets[@]}"; do
  cat "build/fuzz/logs/$target.summary"
  grep -q ' FAILED, see ' "build/fuzz/logs/$target.summary" && failed+=("$target")
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
