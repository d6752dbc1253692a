#!/usr/bin/env bash
# Builds everything and runs every test. The engine and window tests run
# under AddressSanitizer and UBSan, which also check every read and write
# they make; the command-line tests run against both the release and the
# sanitizer binaries, and the install and package checks against the
# release build, which is what gets installed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release

cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

# A few seconds of fuzzing per target, so a regression the fuzz targets
# catch shows here too; scripts/fuzz.sh runs them for longer.
scripts/fuzz.sh 5
