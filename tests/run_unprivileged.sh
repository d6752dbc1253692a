#!/bin/sh
# Runs a test command as the user nobody when started as root, whom file
# permissions do not bind, so that the cases about them run in CI too.
# Anyone else runs it as they are.
if [ "$(id -u)" = 0 ]; then
  exec setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
fi
exec "$@"
