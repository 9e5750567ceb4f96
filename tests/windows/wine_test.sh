#!/usr/bin/env bash
# The swipe list on Windows, under Wine. Cross-builds the list, navuro, contacts and the Windows
# tests with mingw-w64 (warnings are errors; the x86 build as a compile check of the other
# pointer width), installs the package and builds a host program against it, then runs under
# Wine, on an Xvfb display and a Wine prefix of its own: the control's table tests, the host
# driven by real input, and navuro and contacts driven by drive.exe. Every process it starts
# is ended by its id (the prefix's wineserver with wineserver -k). Skipped, exit 77, only when
# Wine cannot start. Usage: wine_test.sh BUILD_DIR (the project's build; its windows-test/ is
# made here)
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
out=$build/windows-test
jobs=$(nproc)
mkdir -p "$out"

step() { echo "== wine test: $*" >&2; }
skip() { echo "wine test: skipped: $*"; exit 77; }
quiet() {  # log, command...: runs the command, and shows its log only when it fails
  local log=$1; shift
  "$@" >"$log" 2>&1 || { tail -n 60 "$log" >&2; echo "wine test: failed: $*" >&2; exit 1; }
}

toolchain=$src/cmake/mingw-w64-x86_64.cmake
configure=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSWIPELIST_WERROR=ON)
step "cross-building for x64 and x86"
quiet "$out/x64-configure.log" cmake -S "$src" -B "$out/x64" "${configure[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchain"
quiet "$out/x64-build.log" cmake --build "$out/x64" -j "$jobs"
quiet "$out/x86-configure.log" cmake -S "$src" -B "$out/x86" "${configure[@]}" -DSWIPELIST_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-i686.cmake"
quiet "$out/x86-build.log" cmake --build "$out/x86" -j "$jobs"
rm -rf "$out/prefix"
quiet "$out/install.log" cmake --install "$out/x64" --prefix "$out/prefix"
quiet "$out/host-configure.log" cmake -S "$here/host" -B "$out/host" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_PREFIX_PATH="$out/prefix"
quiet "$out/host-build.log" cmake --build "$out/host"
# The constants program, once against the device's header and once against the toolchain's.
constants=$out/constants
mkdir -p "$constants/device" "$constants/toolchain"
python3 "$here/constants.py" source "$constants/constants.cpp"
echo '#include "platform/winapi.h"' >"$constants/device/constants_header.h"
printf '#define UNICODE\n#define _UNICODE\n#include <windows.h>\n#include <windowsx.h>\n#include <commctrl.h>\n' \
  >"$constants/toolchain/constants_header.h"
quiet "$constants/device.log" c++ -std=c++20 -I "$constants/device" -I "$src" "$constants/constants.cpp" \
  -o "$constants/device/constants"
quiet "$constants/toolchain.log" x86_64-w64-mingw32-g++-posix -std=c++20 -static -I "$constants/toolchain" \
  "$constants/constants.cpp" -o "$constants/toolchain/constants.exe"

command -v wine >/dev/null || skip "wine is not installed (Debian: apt-get install wine wine64)"
command -v Xvfb >/dev/null || skip "Xvfb is not installed, and Wine needs a display"

# A display of our own: Xvfb picks a free number and writes it to the descriptor given.
xvfb_pid=""
export WINEPREFIX=""
# The processes this run's Wine started: those whose environment names its prefix (read with
# the shell's own commands, so that the search starts no process of its own that would match).
prefix_processes() {
  local dir var
  for dir in /proc/[0-9]*; do
    [ -O "$dir" ] || continue
    { while IFS= read -r -d '' var; do
        if [ "$var" = "WINEPREFIX=$WINEPREFIX" ]; then
          echo "${dir#/proc/}"
          break
        fi
      done <"$dir/environ"; } 2>/dev/null || true
  done
}
cleanup() {
  if [ -n "$WINEPREFIX" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    # A service still starting when the server went can outlive it: each is ended by its id.
    local left
    left=$(prefix_processes)
    if [ -n "$left" ]; then
      echo "wine test: ending $(echo "$left" | wc -w) process(es) the prefix's server left" >&2
      # shellcheck disable=SC2086 # the ids are words
      kill $left 2>/dev/null || true
      sleep 1
      left=$(prefix_processes)
      # shellcheck disable=SC2086
      [ -z "$left" ] || kill -KILL $left 2>/dev/null || true
    fi
    rm -rf "$WINEPREFIX"
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
trap 'exit 143' TERM INT  # a timeout's signal still runs the clean-up
: >"$out/display"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$out/display" 2>"$out/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$out/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || skip "Xvfb could not start: $(tail -n 1 "$out/xvfb.log")"
  sleep 0.1
done
[ -s "$out/display" ] || skip "Xvfb gave no display number"
export DISPLAY=":$(head -n 1 "$out/display")"

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/swipelist-wine.XXXXXX")
export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
step "starting Wine on $DISPLAY"
timeout -k 10 180 wine wineboot --init >"$out/wineboot.log" 2>&1 ||
  skip "Wine cannot start: $(tail -n 1 "$out/wineboot.log")"
# Windows of their own, not the X window manager's (there is none): no waits for one.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

failed=0
run() {  # name, program and arguments: one Wine run, its output shown
  local name=$1 status=0; shift
  step "$name"
  timeout -k 10 300 wine "$@" >"$out/$name.log" 2>"$out/$name.err" || status=$?
  cat "$out/$name.log"
  [ "$status" -eq 0 ] && return 0
  tail -n 20 "$out/$name.err" >&2
  echo "wine test: $name ended with $status" >&2
  failed=$((failed + 1))
}
winpath() { echo "Z:$1"; }
run control_tests "$out/x64/windows/tests/control_tests.exe" --gtest_brief=1
run list_host "$out/host/list_host.exe"
run navuro "$out/x64/windows/tests/drive.exe" navuro "$(winpath "$out/x64/windows/navuro.exe")"
run contacts "$out/x64/windows/tests/drive.exe" contacts "$(winpath "$out/x64/windows/contacts.exe")"

step "the device's constants beside the toolchain's"
"$constants/device/constants" >"$constants/device.txt"
timeout -k 10 60 wine "$constants/toolchain/constants.exe" >"$constants/toolchain.txt" 2>/dev/null ||
  failed=$((failed + 1))
python3 "$here/constants.py" compare "$constants/device.txt" "$constants/toolchain.txt" || failed=$((failed + 1))

# The device's ordinary programs, each replayed on the device and under Wine with its gesture
# script, and the messages their own windows receive compared flow by flow.
step "the device's programs on the device and under Wine"
mkdir -p "$out/compare"
programs=$(sed -n '/^set(SWIPELIST_COMPARED_PROGRAMS/,/^)/p' "$here/programs.cmake" | sed '1d;$d;s/\..*//')
triples=()
for program in $programs dialog_form; do
  script=$src/tests/install/scripts/$program.txt
  [ "$program" = dialog_form ] && script=$src/tests/install/dialog_form/form.txt
  device_log=$out/compare/$program.device.log wine_log=$out/compare/$program.wine.log
  device_status=0 wine_status=0
  (cd "$out/compare" && "$build/tests/compared_$program" --replay "$script" --spy "$device_log" \
    >"$out/compare/$program.device.out" 2>&1) ||
    device_status=$?
  SWIPELIST_SPY="Z:$wine_log" SWIPELIST_REPLAY="Z:$script" \
    SWIPELIST_DEVICE_WINDOW=$(python3 "$here/compare.py" geometry "$device_log") \
    timeout -k 10 120 wine "$out/x64/windows/tests/$program.exe" >"$out/compare/$program.out" 2>&1 ||
    wine_status=$?
  echo "$program: ended with $device_status on the device, $wine_status under Wine"
  if [ "$device_status" -ne 0 ] || [ "$wine_status" -ne "$device_status" ]; then
    failed=$((failed + 1))
  fi
  triples+=("$program" "$device_log" "$wine_log")
done
python3 "$here/compare.py" table "${triples[@]}" || failed=$((failed + 1))

[ "$failed" -eq 0 ] || { echo "wine test: $failed of the runs failed"; exit 1; }
echo "wine test: the Windows build passed under Wine"
