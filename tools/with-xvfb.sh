#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, then stops the display
# (and the Wine programs left on it).
# Usage: tools/with-xvfb.sh <command> [args...]
set -euo pipefail

if [[ $# -lt 1 ]]; then
  echo "usage: $0 <command> [args...]" >&2
  exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/xvfb.sh"
source "$here/wine-env.sh"

start_xvfb
trap 'stop_wine; stop_xvfb' EXIT
status=0
"$@" || status=$?
exit "$status"
