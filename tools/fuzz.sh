#!/bin/sh
# Builds the integer conversion fuzzer with clang++ and runs it for
# ${FUZZ_SECONDS:-60} seconds over the checked-in corpus. New inputs go to a
# scratch copy; a crash or mismatch leaves its input in the build dir and
# makes the script fail.
#   tools/fuzz.sh [build dir]   (default: build-fuzz in the repo)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-fuzz"}
seconds=${FUZZ_SECONDS:-60}

cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j8

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$root/tests/fuzz/corpus/"* "$scratch/"

"$build/fuzz_int_conversion" \
  -max_total_time="$seconds" \
  -max_len=128 \
  -dict="$root/tests/fuzz/int_conversion.dict" \
  -artifact_prefix="$build/" \
  "$scratch" "$root/tests/fuzz/corpus"
