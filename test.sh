#!/usr/bin/env bash
# Builds everything and runs the tests. With --full (or under CI) it also runs the
# AddressSanitizer+UndefinedBehaviorSanitizer build (gcc) and the ThreadSanitizer build (clang).
set -euo pipefail
cd "$(dirname "$0")"
full=0
[ "${1:-}" = --full ] && full=1
[ "${CI:-}" = true ] && full=1
scripts/deps.sh test

jobs=$(nproc)
werror=OFF
[ $full -eq 1 ] && werror=ON

run_build() {  # dir, extra cmake args...
  local dir=$1; shift
  echo "== $dir: configure and build" >&2
  cmake -S . -B "$dir" -G Ninja -DSWIPELIST_WERROR=$werror "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" >/dev/null
  echo "== $dir: tests" >&2
  (cd "$dir" && ctest -j "$jobs" --output-on-failure --timeout 600)
}

run_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ $full -eq 1 ]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_build build-asan -DCMAKE_BUILD_TYPE=Debug -DENABLE_SANITIZERS=ON -DSWIPELIST_BENCH=OFF
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    run_build build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENABLE_TSAN=ON -DSWIPELIST_BENCH=OFF \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
fi
