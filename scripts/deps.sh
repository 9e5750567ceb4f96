#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed: installs what is missing when
# run as root, otherwise names the one apt-get line that is missing and fails.
# usage: scripts/deps.sh run|web|test  (web: what scripts/web.sh needs besides the build's)
set -euo pipefail

build=(g++ cmake ninja-build pkg-config binutils-mingw-w64-x86-64 cpp libfreetype-dev libfontconfig-dev libpng-dev libgif-dev
       libwebp-dev libimagequant-dev
       libsdl2-dev fonts-ipafont-gothic fonts-dejavu-core fonts-dejavu-extra)
testing=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev xvfb xdotool
         libx11-dev libcairo2-dev libpango1.0-dev python3 time
         mingw-w64 wine wine64 googletest chromium-headless-shell)

# The browser build: the compiler, apt-get source's unpacking, the fonts' subsets; its test runs
# the page in Debian's chromium.
web=(emscripten make dpkg-dev python3-fonttools)

wanted=("${build[@]}")
[ "${1:-run}" = web ] && wanted+=("${web[@]}")
[ "${1:-run}" = test ] && wanted+=("${testing[@]}" "${web[@]}" chromium)

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "missing Debian packages; install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
