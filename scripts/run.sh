#!/usr/bin/env bash
# Builds Vocabra and starts it. Without a display, run it under xvfb-run,
# or with QT_QPA_PLATFORM=offscreen to check that it starts.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake --preset dev >/dev/null
# vocabra_data too (man pages, completion, icons), so that an install
# after this script finds all it installs.
cmake --build --preset dev --target vocabra vocabra-count vocabra_data

# The command-line counter first, on the sample text, so a listing shows
# even where no window can open.
build/dev/cli/vocabra-count --min 3 samples/sample.txt | head -n 12

exec build/dev/app/vocabra "$@"
