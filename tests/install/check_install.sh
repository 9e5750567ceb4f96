#!/usr/bin/env bash
# Installs a build of the project into a scratch prefix and builds, in one CMake project
# against it with find_package(SwipeList): the README's host of the list from exactly the
# README's CMake lines, the ordinary Win32 programs of programs/ (each replayed through its
# gesture script of scripts/, its message log checked for what it did), the dialog form, and a
# program without an entry point, whose link must fail naming the accepted entry points.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/swipelist-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

cache_value() {  # name: the value of a cache entry of the project's build, empty when unset
  sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt" | head -n 1
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null

# The libraries are static: a sanitized build needs the same run-time in the program, and
# the same compiler.
configure=(-DCMAKE_PREFIX_PATH="$scratch/prefix" -DCMAKE_BUILD_TYPE="$(cache_value CMAKE_BUILD_TYPE)"
           -DCMAKE_CXX_COMPILER="$(cache_value CMAKE_CXX_COMPILER)" -DCMAKE_C_COMPILER="$(cache_value CMAKE_C_COMPILER)")
if [ "$(cache_value ENABLE_SANITIZERS)" = ON ]; then
  configure+=(-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -DCMAKE_C_FLAGS=-fsanitize=address,undefined
              -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined)
elif [ "$(cache_value ENABLE_TSAN)" = ON ]; then
  configure+=(-DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_C_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread)
fi
command -v ninja >/dev/null && configure+=(-G Ninja)

# The host of the list: the README's first CMake block that builds "myprogram", as it stands,
# with tests/install/main.cpp as its main.cpp.
mkdir -p "$scratch/host"
awk '/^```cmake$/ { block = ""; inside = 1; next }
     /^```$/ && inside { inside = 0; if (block ~ /add_executable\(myprogram/) { printf "%s", block; exit } next }
     inside { block = block $0 "\n" }' "$here/../../README.md" >"$scratch/host/CMakeLists.txt"
grep -q 'add_executable(myprogram' "$scratch/host/CMakeLists.txt" ||
  { echo "install check: README.md has no CMake block that builds myprogram" >&2; exit 1; }
cp "$here/main.cpp" "$scratch/host/main.cpp"
configure+=(-DSWIPELIST_README_HOST="$scratch/host")

cmake -S "$here" -B "$scratch/build" "${configure[@]}" >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log" >&2; echo "install check: configuring against the package failed" >&2; exit 1; }
cmake --build "$scratch/build" >"$scratch/build.log" 2>&1 ||
  { cat "$scratch/build.log" >&2; echo "install check: building against the package failed" >&2; exit 1; }

# A program in C from docs/device.md's CMake lines, in a project that names only C: the package
# brings the C++ linking the device's libraries need.
mkdir -p "$scratch/c_program"
{ echo 'cmake_minimum_required(VERSION 3.20)'; echo 'project(c_program LANGUAGES C)'
  awk '/^```cmake$/ { block = ""; inside = 1; next }
       /^```$/ && inside { inside = 0; if (block ~ /add_executable\(scratch scratch\.c\)/) { printf "%s", block; exit } next }
       inside { block = block $0 "\n" }' "$here/../../docs/device.md"; } >"$scratch/c_program/CMakeLists.txt"
grep -q 'add_executable(scratch scratch.c)' "$scratch/c_program/CMakeLists.txt" ||
  { echo "install check: docs/device.md has no CMake block that builds scratch.c" >&2; exit 1; }
cp "$here/programs/drift.c" "$scratch/c_program/scratch.c"
cmake -S "$scratch/c_program" -B "$scratch/c_build" "${configure[@]}" >"$scratch/c_program.log" 2>&1 &&
  cmake --build "$scratch/c_build" >>"$scratch/c_program.log" 2>&1 ||
  { cat "$scratch/c_program.log" >&2; echo "install check: a C project with docs/device.md's lines failed to build" >&2; exit 1; }

status=0
"$scratch/build/readme_host/myprogram" --headless --virtual-clock || status=$?
if [ $status -ne 0 ]; then
  echo "install check: the README's host program ended with $status" >&2
  exit 1
fi

# No entry point: one link error, on the symbol that names the accepted forms.
status=0
cmake --build "$scratch/build" --target no_entry >"$scratch/no_entry.log" 2>&1 || status=$?
symbol=no_entry_point__define_WinMain_with_LPSTR_or_LPWSTR__or_wWinMain__or__tWinMain
errors=$(grep -c 'undefined reference' "$scratch/no_entry.log" || true)
if [ $status -eq 0 ] || [ "$errors" -ne 1 ] || ! grep -q "undefined reference to .$symbol" "$scratch/no_entry.log"; then
  cat "$scratch/no_entry.log" >&2
  echo "install check: a program without an entry point must fail to link once, on $symbol" >&2
  exit 1
fi

# Scripts windres refuses: one line each, naming the file, the line and the construct.
refusals=(
  "negative_x|rc_refusals/negative_x.rc:4: GNU windres refuses a negative x position in a DIALOG or DIALOGEX statement"
  "unknown_name|rc_refusals/unknown_name.rc:7: SS_BLACKRECT_OF_NOWHERE is not defined"
  "dlginit|rc_refusals/dlginit.rc:7: GNU windres needs a comma between the values of a data block"
)
for refusal in "${refusals[@]}"; do
  IFS='|' read -r script expected <<<"$refusal"
  status=0
  cmake --build "$scratch/build" --target "refused_$script" >"$scratch/refused.log" 2>&1 || status=$?
  said=$(grep -c '^swipelist_add_resources: ' "$scratch/refused.log" || true)
  if [ $status -eq 0 ] || [ "$said" -ne 1 ] || ! grep -qF "$expected" "$scratch/refused.log"; then
    cat "$scratch/refused.log" >&2
    echo "install check: $script.rc must fail with one line: $expected" >&2
    exit 1
  fi
done

# Each program runs through its gesture script on the virtual clock, with a message log. A
# replay starts once every thread of the program waits in the device, whatever timers it has
# running: the scratch program's 100 ms timer ticks ten times in its second.
programs=(scratch controls worker list_host scribble typer bounce primes isoclock stamps
          textview keyview sketch checker clock buttons ownerlist dlgapp clipcopy crunch drift
          menupad notes bmpview)
# The bitmap viewer opens a picture the device's folder holds: a folder of its own (--files).
mkdir -p "$scratch/device/My Documents"
cp "$here/programs/sun.bmp" "$scratch/device/My Documents/sun.bmp"
for program in "${programs[@]}"; do
  status=0
  folder=()
  [ "$program" = bmpview ] && folder=(--files "$scratch/device")
  (cd "$scratch" && "$scratch/build/$program" --replay "$here/scripts/$program.txt" --spy "$scratch/$program.spy" "${folder[@]}") \
    2>"$scratch/$program.err" || status=$?
  if [ $status -ne 0 ]; then
    tail -n 30 "$scratch/$program.err" >&2
    echo "install check: $program ended with $status" >&2
    exit 1
  fi
done
# program, then a pattern its message log must hold (grep -E) and how many times at least.
checks=(
  "scratch|WM_TIMER|10"
  "controls|D OutputDebugString \"subclassed button pressed\\\\n\"|1"
  "worker|WM_SETTEXT wp=0x0 lp=\"Worker: done\"|1"
  "list_host|D OutputDebugString \"scroll ended at row [0-9]+|1"
  "scribble|WM_SETTEXT wp=0x0 lp=\"Scribble: 11 points, pen 5\"|1"
  "typer|D OutputDebugString \"Upper: ..UPPER.. \\(5 chars\\)|1"
  "bounce|D OutputDebugString \"bounce: [1-9][0-9]* bounces, paused|1"
  "primes|D OutputDebugString \"2262 primes below 20001|2"
  "isoclock|isoclock: tap at logical \\(0, 0\\), on the face; after 5 ticks the second hand's tip was at pixel \\(170, 49\\)|1"
  "stamps|stamps: 3 stamps, middle FFFFFF, corner the pad's|1"
  "textview|textview: line 4 at the top, 0 px to the right|1"
  "textview|textview: line 1 at the top, [1-9][0-9]* px to the right|1"
  "keyview|keyview: typed ..Hello!.., [0-9]+ keys down, 1 backspaces|1"
  "keyview|keyview: WM_KEYDOWN +0xE7 .*down|1"
  "sketch|sketch: stroke 2 of [0-9]+ points, [1-9][0-9]* of them outside the canvas|1"
  "sketch|sketch: cleared 3 strokes|1"
  "checker|checker: cell \\(4,3\\) marked, 4 of 25 marked|1"
  "clock|clock: 00:00:05|1"
  "buttons|buttons: Three states now indeterminate|1"
  "buttons|buttons: size Large \\(alone\\)|1"
  "buttons|buttons: Owner pressed 1 times|1"
  "buttons|buttons: Owner double-tapped|1"
  "ownerlist|ownerlist: Teal chosen \\(#008080, row 6\\)|1"
  "ownerlist|ownerlist: Black opened|1"
  "dlgapp|dlgapp: HELLO, TARO! YOU SEEM TIRED.|1"
  "dlgapp|dlgapp: the dialog was cancelled|1"
  "dlgapp|dlgapp: note: Greetings come from a file the script names in another case.|1"
  "clipcopy|clipcopy: pasted ..copy me あい.. \\(10 characters, 12 bytes as CF_TEXT\\)|2"
  "crunch|crunch: below 100000 the longest chain starts at 77031 \\(350 steps\\)|1"
  "drift|drift: 122 frames, 1 taps, square at \\(76, 52\\) after 2000 ms|1"
  "menupad|menupad: HELLO, MENUS \\(Upper case, by the stylus\\)|1"
  "menupad|menupad: hello, menus \\(Lower case, by the keys\\)|1"
  "menupad|menupad: hello, menus \\(Bold on, by the keys\\)|1"
  "notes|notes: saved ..My Documents..note.txt \\(11 characters\\)|1"
  "notes|notes: opened ..My Documents..note.txt \\(11 characters\\): Hello notes|1"
  "bmpview|bmpview: ..My Documents..sun.bmp is 16 x 16, its middle #FFFFFF|1"
)
for check in "${checks[@]}"; do
  IFS='|' read -r program pattern least <<<"$check"
  log="$scratch/$program.spy"
  found=$(grep -cE "$pattern" "$log" || true)
  if [ "$found" -lt "$least" ]; then
    echo "install check: $program's message log has $found lines matching '$pattern', expected $least or more" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
done

# The program that never blocks, on the real clock: what it draws is presented while it runs (a
# frame at the display's rate). It runs until three frames are out, then SIGTERM closes it.
frames="$scratch/drift-frames"
"$scratch/build/drift" --headless --frames "$frames" 2>"$scratch/drift-real.err" &
drift=$!
for _ in $(seq 600); do
  [ "$(find "$frames" -name 'frame-*.png' 2>/dev/null | wc -l)" -ge 3 ] && break
  kill -0 $drift 2>/dev/null || break
  sleep 0.1
done
shown=$(find "$frames" -name 'frame-*.png' 2>/dev/null | wc -l)
kill -TERM $drift 2>/dev/null || true
status=0
wait $drift || status=$?
if [ "$shown" -lt 3 ] || [ $status -ne 0 ]; then
  cat "$scratch/drift-real.err" >&2
  echo "install check: drift on the real clock showed $shown frames while it ran and ended with $status" >&2
  exit 1
fi

# The form program: its dialog from a resource script, filled in by its gesture script; it
# prints what was typed and chosen.
form="$scratch/build/dialog_form/dialog_form"
if [ -x "$form" ]; then
  status=0
  said=$("$form" --replay "$here/dialog_form/form.txt") || status=$?
  expected="name=Hanako agree=1 size=large colour=green"
  if [ $status -ne 0 ] || [ "$said" != "$expected" ]; then
    echo "install check: the form program ended with $status and said \"$said\", not \"$expected\"" >&2
    exit 1
  fi
  echo "install check: the form program read back its dialog"
else
  echo "install check: the form program is left out: the package has no EDIT or LISTBOX control"
fi
echo "install check: the installed package builds and runs the README's host and ${#programs[@]} Win32 programs"
