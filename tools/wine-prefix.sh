#!/usr/bin/env bash
# Makes the Wine prefix named by WINEPREFIX if it does not exist yet.
# Parallel callers wait on one lock, so the prefix is made only once.
set -euo pipefail

: "${WINEPREFIX:?WINEPREFIX must be set}"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  echo "Making the Wine prefix $WINEPREFIX ..." >&2
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
