#!/usr/bin/env bash
# Runs a Windows program of ours under Wine and passes on its exit code.
# Usage: tools/wine-run.sh <exe> [args...]
# Needs a display (DISPLAY); the Wine prefix is made on first use (see
# wine-env.sh: <repo>/build/wineprefix unless TAVIMO_WINEPREFIX is set).
set -euo pipefail

if [[ $# -lt 1 ]]; then
  echo "usage: $0 <exe> [args...]" >&2
  exit 2
fi
if [[ -z "${DISPLAY:-}" ]]; then
  echo "wine-run.sh: DISPLAY is not set; start Xvfb first (tools/with-xvfb.sh)" >&2
  exit 2
fi
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
ensure_wine_prefix
exec wine "$@"
