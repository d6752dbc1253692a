#!/bin/sh
# Runs a test program as the user nobody when started as root, whom file
# permissions do not bind, so that the cases about them run in CI too.
# Anyone else runs it as they are.
#
#   tests/run_unprivileged.sh PROGRAM [ARGUMENT ...]
set -eu
if [ "$(id -u)" != 0 ]; then
  exec "$@"
fi
# A copy in a folder of its own, as the build folder may be closed to nobody.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
program="$folder/$(basename "$1")"
cp "$1" "$program"
chmod 755 "$folder" "$program"
shift
cd "$folder"
setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$program" "$@"
