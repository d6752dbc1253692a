#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the same
# tests again under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev

cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

# A few seconds of fuzzing per target, so a regression the fuzz targets
# catch shows here too; scripts/fuzz.sh runs them for longer.
scripts/fuzz.sh 5
