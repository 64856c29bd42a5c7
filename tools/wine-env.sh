# Sourced by the scripts that run Windows programs of ours: the Wine
# settings they share, and ensure_wine_prefix, which makes the prefix once.
# The prefix is <repo>/build/wineprefix unless TAVIMO_WINEPREFIX names another.

tavimo_repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${TAVIMO_WINEPREFIX:-$tavimo_repo/build/wineprefix}"
export WINEARCH=win32
export WINEDEBUG=-all
# No Mono or Gecko install prompts.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Ends every Wine program of the prefix and waits until they have gone, so
# that none is left talking to a display that is about to stop.
stop_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

# Parallel callers wait on one lock, so only the first makes the prefix.
ensure_wine_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
      echo "Making the Wine prefix $WINEPREFIX ..." >&2
      wineboot -i >/dev/null 2>&1
      wineserver -w
    fi
  ) 9>"$WINEPREFIX.lock"
}
