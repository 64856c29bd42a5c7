# Sourced: start_xvfb starts a virtual X display on a free display number
# (Xvfb picks it itself, -displayfd) and exports DISPLAY; stop_xvfb stops it.

start_xvfb() {
  xvfb_dir="$(mktemp -d)"
  mkfifo "$xvfb_dir/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$xvfb_dir/display" >"$xvfb_dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number=""
  read -r -t 30 number <"$xvfb_dir/display" || true
  if [[ -z "$number" ]]; then
    echo "Xvfb did not start:" >&2
    cat "$xvfb_dir/xvfb.log" >&2
    stop_xvfb
    return 1
  fi
  export DISPLAY=":$number"
}

stop_xvfb() {
  if [[ -n "${xvfb_pid:-}" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
  if [[ -n "${xvfb_dir:-}" ]]; then
    rm -rf "$xvfb_dir"
    xvfb_dir=""
  fi
}
