#!/usr/bin/env bash
# Runs every test of Tavimo:
#   native     unit tests (build/native)
#   asan       the same under AddressSanitizer and UBSan (build/asan)
#   tsan       the thread tests under ThreadSanitizer (build/tsan): the tests
#              whose names match $tsan_tests
#   fuzz       the integer conversion fuzzer, 60 s (tools/fuzz.sh, build/fuzz)
#   win32      the cross build, warnings as errors (build/win32), then the
#              Wine and e2e tests under Wine on a display of their own, with
#              a Wine prefix of their own (build/wineprefix)
# Every step runs even when an earlier one failed; the exit code is non-zero
# if any failed. Installs what is missing first (tools/setup.sh).
set -uo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"
jobs="$(nproc)"
tsan_tests='Thread|Worker|Random|Run'

bash tools/setup.sh || exit 1

results=()
failed=0
logs="$(mktemp -d)"

# step <name> <command...>: runs the command and records how it went, with
# the summary lines of its build and ctest run.
step() {
  local name="$1"
  shift
  echo
  echo "=== $name"
  local status=0
  "$@" 2>&1 | tee "$logs/$name.log"
  status=${PIPESTATUS[0]}
  local summary
  summary="$(grep -E '^Build FAILED|tests passed|No tests were found|^Done [0-9]+ runs' \
    "$logs/$name.log" | paste -sd ';' -)"
  if [[ $status -eq 0 ]]; then
    results+=("PASS  $name  $summary")
  else
    results+=("FAIL  $name  $summary")
    failed=1
  fi
}

# build <dir>: builds all it can (make -k), so that one broken program
# does not keep the others' tests from running.
build() {
  cmake --build "$1" -j "$jobs" -- -k || {
    echo "Build FAILED in $1"
    return 1
  }
}

native_tests() {
  local dir="$1" filter="$2"
  shift 2
  cmake -S . -B "$dir" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" || return 1
  local status=0
  build "$dir" || status=1
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" ${filter:+-R "$filter"} || status=1
  return "$status"
}

win32_tests() {
  cmake -S . -B build/win32 -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTAVIMO_WERROR=ON || return 1
  local status=0
  build build/win32 || status=1

  source tools/xvfb.sh
  export TAVIMO_WINEPREFIX="$repo/build/wineprefix"
  source tools/wine-env.sh
  start_xvfb || return 1
  trap 'stop_wine; stop_xvfb' EXIT
  ensure_wine_prefix
  # One at a time: the tests share the pointer, the keyboard and the hotkeys.
  ctest --test-dir build/win32 --output-on-failure || status=$?
  stop_wine
  stop_xvfb
  trap - EXIT
  return "$status"
}

step native native_tests build/native ""
step asan native_tests build/asan "" -DTAVIMO_SANITIZE=address,undefined
step tsan native_tests build/tsan "$tsan_tests" -DTAVIMO_SANITIZE=thread
if [[ -f tools/fuzz.sh ]]; then
  step fuzz bash tools/fuzz.sh build/fuzz
fi
step win32 win32_tests

echo
echo "=== Summary"
printf '%s\n' "${results[@]}"
rm -rf "$logs"
if [[ $failed -ne 0 ]]; then
  echo "Some tests FAILED."
  exit 1
fi
echo "All tests passed."
