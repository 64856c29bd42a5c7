#!/usr/bin/env bash
# Starts Tavimo under Wine on the current display, waits until its window
# has been drawn and the screen stops changing, and saves the screen.
# Usage: screenshot.sh <Tavimo.exe> <picture.png>
set -euo pipefail

exe="$1"
picture="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
: "${DISPLAY:?screenshot.sh needs a display}"

bash "$here/../../tools/wine-run.sh" "$exe" &
tavimo_pid=$!
scratch="$(mktemp -d)"
cleanup() {
  kill "$tavimo_pid" 2>/dev/null || true
  wait "$tavimo_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

if ! timeout 60 xdotool search --sync --onlyvisible --name '^Tavimo v2\.4 by Orvenn$' >/dev/null; then
  echo "screenshot.sh: Tavimo's window did not show" >&2
  exit 1
fi

# Drawn once two pictures taken a little apart are the same.
previous=""
for _ in $(seq 1 100); do
  sleep 0.2
  import -window root "$scratch/now.png"
  current="$(convert "$scratch/now.png" rgb:- | md5sum)"
  if [[ "$current" == "$previous" ]]; then
    mv "$scratch/now.png" "$picture"
    echo "Saved $picture"
    exit 0
  fi
  previous="$current"
done
echo "screenshot.sh: the screen never settled" >&2
exit 1
