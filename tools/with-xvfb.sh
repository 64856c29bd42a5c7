#!/usr/bin/env bash
# Runs a command on a virtual X display of its own and stops the display
# afterwards. Xvfb picks a free display number itself (-displayfd).
# Usage: tools/with-xvfb.sh <command> [args...]
set -euo pipefail

if [[ $# -lt 1 ]]; then
  echo "usage: $0 <command> [args...]" >&2
  exit 2
fi

fifo_dir="$(mktemp -d)"
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$fifo_dir/display" >"$fifo_dir/xvfb.log" 2>&1 &
xvfb_pid=$!
stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$fifo_dir"
}
trap stop_xvfb EXIT

display_number=""
read -r -t 30 display_number <"$fifo_dir/display" || true
if [[ -z "$display_number" ]]; then
  echo "with-xvfb.sh: Xvfb did not start:" >&2
  cat "$fifo_dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$display_number"

status=0
"$@" || status=$?
exit "$status"
