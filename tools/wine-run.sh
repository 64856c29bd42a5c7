#!/usr/bin/env bash
# Runs a Windows program of ours under Wine and passes on its exit code.
# Usage: tools/wine-run.sh <exe> [args...]
# The prefix defaults to <repo>/build/wineprefix (TAVIMO_WINEPREFIX overrides
# it) and is made on first use; a lock keeps parallel ctest runs from making
# it twice.
set -euo pipefail

if [[ $# -lt 1 ]]; then
  echo "usage: $0 <exe> [args...]" >&2
  exit 2
fi
if [[ -z "${DISPLAY:-}" ]]; then
  echo "wine-run.sh: DISPLAY is not set; start Xvfb first (tools/test.sh does)" >&2
  exit 2
fi

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${TAVIMO_WINEPREFIX:-$repo/build/wineprefix}"
export WINEARCH=win32
export WINEDEBUG=-all
# No Mono or Gecko install prompts.
export WINEDLLOVERRIDES="mscoree,mshtml="

bash "$repo/tools/wine-prefix.sh"

exec wine "$@"
