#!/usr/bin/env bash
# Installs a build of the project into a scratch prefix, builds the programs of this folder
# against it with find_package(SwipeList) and runs them headless: the small host program on
# the virtual clock, and each ordinary Win32 program of programs/ through its gesture script of
# scripts/, with a check of its message log. The package is whole when every program ends
# with 0 and every log shows what its program did. Usage: check_install.sh BUILD_DIR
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
  configure+=(-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined)
elif [ "$(cache_value ENABLE_TSAN)" = ON ]; then
  configure+=(-DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread)
fi
command -v ninja >/dev/null && configure+=(-G Ninja)

cmake -S "$here" -B "$scratch/build" "${configure[@]}" >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log" >&2; echo "install check: configuring against the package failed" >&2; exit 1; }
cmake --build "$scratch/build" >"$scratch/build.log" 2>&1 ||
  { cat "$scratch/build.log" >&2; echo "install check: building against the package failed" >&2; exit 1; }

status=0
"$scratch/build/install_check" --headless --virtual-clock || status=$?
if [ $status -ne 0 ]; then
  echo "install check: the host program ended with $status" >&2
  exit 1
fi
# program, how it runs, then a pattern its message log must hold (grep -E) and how many times
# at least. A replay starts once every thread of the program waits in the device, whatever
# timers it has running: the scratch program's 100 ms timer ticks ten times in its second.
checks=(
  "scratch|replay|WM_TIMER|10"
  "controls|replay|D OutputDebugString \"subclassed button pressed\\\\n\"|1"
  "worker|replay|WM_SETTEXT wp=0x0 lp=\"Worker: done\"|1"
  "list_host|replay|D OutputDebugString \"scroll ended at row [0-9]+|1"
  "scribble|replay|WM_SETTEXT wp=0x0 lp=\"Scribble: 11 points, pen 5\"|1"
  "typer|replay|D OutputDebugString \"Upper: ..UPPER.. \\(5 chars\\)|1"
  "bounce|replay|D OutputDebugString \"bounce: [1-9][0-9]* bounces, paused|1"
  "primes|replay|D OutputDebugString \"2262 primes below 20001|2"
)
for check in "${checks[@]}"; do
  IFS='|' read -r program how pattern least <<<"$check"
  log="$scratch/$program.spy"
  status=0
  if [ "$how" = replay ]; then
    (cd "$scratch" && "$scratch/build/$program" --replay "$here/scripts/$program.txt" --spy "$log") || status=$?
  else
    timeout --preserve-status -k 20 -s TERM 3 "$scratch/build/$program" --headless --spy "$log" || status=$?
  fi
  if [ $status -ne 0 ]; then
    echo "install check: $program ended with $status" >&2
    exit 1
  fi
  found=$(grep -cE "$pattern" "$log" || true)
  if [ "$found" -lt "$least" ]; then
    echo "install check: $program's message log has $found lines matching '$pattern', expected $least or more" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
done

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
echo "install check: the installed package builds and runs a host program and ${#checks[@]} Win32 programs"
