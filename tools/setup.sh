#!/usr/bin/env bash
# Installs what the builds and tests need on Debian 12, and only what is
# missing: nothing is fetched when everything is there. Runs apt-get as root,
# through sudo when not root.
set -euo pipefail

packages=(
  cmake g++ make libgtest-dev
  g++-mingw-w64-i686
  wine wine32:i386
  xvfb xdotool imagemagick
  # The fuzzer: clang with libFuzzer (only recommended by clang, so named).
  clang libclang-rt-14-dev
)

as_root() {
  if [[ $EUID -eq 0 ]]; then
    "$@"
  else
    sudo "$@"
  fi
}

need_i386=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  need_i386=1
fi
missing=()
for package in "${packages[@]}"; do
  if ! dpkg -s "$package" >/dev/null 2>&1; then
    missing+=("$package")
  fi
done

if [[ $need_i386 -eq 0 && ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [[ $need_i386 -eq 1 ]]; then
  as_root dpkg --add-architecture i386
fi
as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
