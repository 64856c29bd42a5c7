#!/usr/bin/env bash
# Builds Tavimo for 32-bit Windows and starts it under Wine. The command
# ends when the window is closed. Without a display (no DISPLAY) it starts
# a virtual one, where the window runs unseen.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"

bash tools/setup.sh
cmake -S . -B build/win32 -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release
cmake --build build/win32 -j "$(nproc)" --target Tavimo

export TAVIMO_WINEPREFIX="$repo/build/wineprefix"
source tools/wine-env.sh
if [[ -z "${DISPLAY:-}" ]]; then
  source tools/xvfb.sh
  start_xvfb
  trap 'stop_wine; stop_xvfb' EXIT
  echo "No display: Tavimo runs on the virtual display $DISPLAY."
fi
ensure_wine_prefix
wine build/win32/Tavimo.exe
