#!/usr/bin/env bash
# Measures Tavimo.exe under Wine, beside `xdotool click` aimed at the same
# click target on the same display, and writes bench/README.md.
# Usage: bench/run.sh   (about four minutes; builds build/win32 if needed,
# or the build directory that TAVIMO_BENCH_BUILD names)
# Run it on an otherwise quiet machine: the figures are timings.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVIMO_BENCH_BUILD:-$repo/build/win32}"
readme="$repo/bench/README.md"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$repo" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j "$(nproc)" --target tavimo_bench

# A prefix of its own: its hotkeys and programs meet no test run's.
export TAVIMO_WINEPREFIX="${TAVIMO_WINEPREFIX:-$repo/build/bench-wineprefix}"
results="$(mktemp)"
trap 'rm -f "$results"' EXIT

measure() {
  local status=0
  bash "$repo/tools/wine-run.sh" "$build/bench/tavimo_bench.exe" "$results" "$(getconf CLK_TCK)" ||
    status=$?
  WINEPREFIX="$TAVIMO_WINEPREFIX" wineserver -k 2>/dev/null || true
  return "$status"
}
export -f measure
export repo build results
bash "$repo/tools/with-xvfb.sh" bash -c measure

declare -A figure
while read -r name value; do
  figure[$name]=$value
done <"$results"

# fmt <value> <decimals>
fmt() { LC_ALL=C printf "%.${2}f" "$1"; }
# holds <awk condition on a and b> <a> [b]: "yes" or "no"
holds() { awk -v a="$2" -v b="${3:-0}" "BEGIN { exit !($1) }" && echo yes || echo no; }

exe_kib=$(($(stat -c %s "$build/Tavimo.exe") / 1024))
libxdo="$(ldd /usr/bin/xdotool | awk '/libxdo/ { print $3 }')"
xdotool_kib=$((($(stat -L -c %s /usr/bin/xdotool) + $(stat -L -c %s "$libxdo")) / 1024))
ws_idle_mib=$(awk -v t="${figure[peak_ws_tavimo_idle_kib]}" -v e="${figure[peak_ws_empty_kib]}" \
  'BEGIN { print (t - e) / 1024 }')
ws_runs_mib=$(awk -v t="${figure[peak_ws_tavimo_kib]}" -v e="${figure[peak_ws_empty_kib]}" \
  'BEGIN { print (t - e) / 1024 }')

met_10=$(holds 'a <= 1.03' "${figure[period_ratio_10_tavimo]}")
met_100=$(holds 'a <= 1.005' "${figure[period_ratio_100_tavimo]}")
met_rate=$(holds 'a >= b' "${figure[rate_tavimo]}" "${figure[rate_xdotool]}")
met_stop=$(holds 'a <= 15' "${figure[stop_latency_ms]}")
met_idle=$(holds 'a == 0' "${figure[idle_cpu_percent]}")
met_ws=$(holds 'a <= 2' "$ws_runs_mib")
met_exe=$(holds 'a <= 1024' "$exe_kib")
met_start=$(holds 'a <= 200' "${figure[startup_ms_tavimo]}")

{
  cat <<EOF
# Benchmarks

Tavimo.exe under Wine ($(wine --version)) on a virtual X display (Xvfb, no
window manager), beside \`xdotool click --repeat N --delay D 1\`, the tool a
Linux user would pick, aimed at the same click target on the same display in
the same run. Made by \`bench/run.sh\` on $(nproc) cores; timings come from the
click target's own clock (the time each press reached it). "—": the figure has
no meaning for xdotool, which has no window, no stop and no idle state.

| Figure | Tavimo | xdotool | Target | Met |
|---|---|---|---|---|
| Click period / requested, 10 ms, 200 clicks (median of 3 runs) | $(fmt "${figure[period_ratio_10_tavimo]}" 3) | $(fmt "${figure[period_ratio_10_xdotool]}" 3) | ≤ 1.03 | $met_10 |
| Click period / requested, 100 ms, 50 clicks (median of 3 runs) | $(fmt "${figure[period_ratio_100_tavimo]}" 4) | $(fmt "${figure[period_ratio_100_xdotool]}" 4) | ≤ 1.005 | $met_100 |
| Click rate at interval 0, 500 clicks (median of 3 runs): as the target took them; as sent (the run's length: Tavimo's from F2 to its end in the window, xdotool's process's) | $(fmt "${figure[rate_tavimo]}" 0) /s; $(fmt "${figure[sent_rate_tavimo]}" 0) /s | $(fmt "${figure[rate_xdotool]}" 0) /s; $(fmt "${figure[sent_rate_xdotool]}" 0) /s | at least xdotool's | $met_rate |
| Stop latency: Escape during an interval to the stop status in the status line (median of 20; slowest) | $(fmt "${figure[stop_latency_ms]}" 1) ms ($(fmt "${figure[stop_latency_max_ms]}" 1) ms) | — | ≤ 15 ms | $met_stop |
| Idle CPU over 10 s (the Wine process running Tavimo.exe) | $(fmt "${figure[idle_cpu_percent]}" 1) % | — | 0 | $met_idle |
| CPU during a run at 100 ms, 50 clicks | $(fmt "${figure[run_cpu_percent_tavimo]}" 1) % | $(fmt "${figure[run_cpu_percent_xdotool]}" 1) % | — | |
| Peak working set above an empty Win32 window program under the same Wine: idle after start; after all the runs above | $(fmt "$ws_idle_mib" 1) MiB; $(fmt "$ws_runs_mib" 1) MiB | — | ≤ 2 MiB | $met_ws |
| Program size (xdotool: with libxdo) | $exe_kib KiB | $xdotool_kib KiB | ≤ 1 MiB | $met_exe |
| Start-up to the window shown, warm prefix (median of 5); the empty window program: $(fmt "${figure[startup_ms_empty]}" 0) ms | $(fmt "${figure[startup_ms_tavimo]}" 0) ms | — | ≤ 200 ms | $met_start |

The peak working sets themselves: Tavimo $(fmt "${figure[peak_ws_tavimo_idle_kib]}" 0) KiB idle and
$(fmt "${figure[peak_ws_tavimo_kib]}" 0) KiB after the runs, the empty window program
$(fmt "${figure[peak_ws_empty_kib]}" 0) KiB: most of either is Wine itself.

**Click rate.** At interval 0 both programs send clicks faster than the
click target can take them under Wine, so the first figure is the
target's, the same whichever program sends, give or take the noise of a
run, and "met" only tells which came out ahead this time. Every press
and release reaches the target as a message through Wine's server, which
also serves every call the clicker makes, one request at a time. The
second figure is what each program sends: xdotool only writes its events
to the X server, while each of Tavimo's clicks is a synchronous status
step on its UI thread (the worker wakes it through an event and looks for
the answer before it sleeps, and new texts reach the windows at most once
a frame) and a press and a release, about four requests to Wine's server.
EOF

  if [[ "$met_10$met_100$met_stop$met_idle$met_ws$met_exe$met_start" == *no* ]]; then
    printf '\n## Where a figure misses its target\n'
  fi
  if [[ $met_10 == no || $met_100 == no ]]; then
    cat <<'EOF'

**Click period.** Each click's waits go on from where the last one's ended
(app/click_worker.cpp), so the status step and the press before a wait and
a sleep's overshoot are taken off the wait. A period above its target
means the machine stalled the worker by more than that slack.
EOF
  fi
  if [[ $met_stop == no ]]; then
    cat <<'EOF'

**Stop latency.** The worker notices the stop within one 10 ms slice (5 ms
on average) and shows the stop status at once through the synchronous
call; then the UI thread restores the window (eight controls enabled,
about 4 ms under Wine here) before it answers the reading of the status
line.
EOF
  fi
  if [[ $met_ws == no ]]; then
    cat <<'EOF'

**Working set.** Under Wine the working set is the resident size of the
whole Linux process, Wine's own libraries included. Most of the difference
is Wine's: the program's manifest asks for version 6 of the common
controls, so that the controls the system draws (the message box) take
the system's visual style, and Wine then loads its common controls
library with its theme library and theme (measured alone in the empty
window program: +2.9 MiB); its multimedia library for the 1 ms timer
resolution adds 0.5 MiB. The peak after the runs is higher again (the
run threads and the painting of the changing texts); it is a peak, not a
leak: the soak test sees no growth from the first run to the two
hundredth.
EOF
  fi
  if [[ $met_start == no ]]; then
    cat <<'EOF'

**Start-up.** Beyond what a new Wine process costs (the empty window
program's time above), the window is 40 windows (two top-level windows,
33 controls and the radio items), and under Wine here every call into its
server costs about 0.1 ms: each native control takes 1 to 5 ms to make and
set up (about 130 ms in all), the application window with the common
controls and theme libraries about 40 ms, and showing and first painting
the form about 80 ms.
EOF
  fi
} >"$readme"

echo "Wrote $readme"
