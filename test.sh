#!/usr/bin/env bash
# Builds everything and runs the tests. With --full (or under CI) it also runs the
# AddressSanitizer+UndefinedBehaviorSanitizer build (gcc), the ThreadSanitizer build (clang)
# and the fuzzers (clang, libFuzzer; one minute per target, any finding fails). The soak tests
# (label soak: many glides, the process's footprint checked flat) run in the full run's first
# build only.
set -euo pipefail
cd "$(dirname "$0")"
full=0
[ "${1:-}" = --full ] && full=1
[ "${CI:-}" = true ] && full=1
scripts/deps.sh test

jobs=$(nproc)
werror=OFF
[ $full -eq 1 ] && werror=ON

passed=0
failed=0
skipped=0
summary() { echo "tests: $passed passed, $skipped skipped, $failed failed"; }
# CTest counts a skipped test as passed and prints no output for it: each skipped test of the
# summary (sed-cleaned, first file) gets one line with its reason from CTest's own log (second
# file): the line after GoogleTest's "Skipped", else the output's last line.
skip_reasons() {
  awk 'FNR == NR { if (match($0, /Test +#[0-9]+: [^ ]+ +\*\*\*Skipped/)) { s = substr($0, RSTART, RLENGTH)
                     sub(/^Test +#[0-9]+: /, "", s); sub(/ +\*\*\*Skipped$/, "", s); skipped[s] = 1 }
                   next }
       /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[^:]*: /, "", name); reason = last = prev = ""; next }
       /^Output:$/ { inside = 1; getline; next }
       /^<end of output>$/ { inside = 0; if (name in skipped) print "skipped: " name ": " (reason != "" ? reason : last); next }
       inside { if (prev ~ /: Skipped$/) reason = $0; else if ($0 != "" && $0 !~ /^\[/) last = $0; prev = $0 }' "$@"
}
run_build() {  # dir, ctest label filter, extra cmake args...
  local dir=$1 labels=$2; shift 2
  echo "== $dir: configure and build" >&2
  cmake -S . -B "$dir" -G Ninja -DSWIPELIST_WERROR=$werror -DSWIPELIST_TESTS=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" >&2
  echo "== $dir: tests" >&2
  local log="$dir/ctest-summary.log" status=0
  # CTest pads every name with dots to the longest one (hundreds of characters for the
  # parameterised tests); the padding goes, the names and results stay.
  # shellcheck disable=SC2086 # the label filter is words
  (cd "$dir" && ctest -j "$jobs" --output-on-failure --timeout 600 $labels) |
    sed -u -E 's/ \.{2,}( |\*\*\*)/ \1/' | tee "$log" || status=$?
  # "N% tests passed, F tests failed out of T", of which the skipped are counted apart.
  local line total bad skip
  line=$(grep -E 'tests failed out of [0-9]+' "$log" | tail -n 1 || true)
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$line")
  if [ -z "$total" ] || [ "$total" -eq 0 ]; then
    echo "test.sh: no test ran in $dir" >&2
    exit 1
  fi
  skip=$(grep -cE 'Test +#[0-9]+: .*\*\*\*Skipped' "$log" || true)
  [ "$skip" -eq 0 ] || skip_reasons "$log" "$dir/Testing/Temporary/LastTest.log"
  passed=$((passed + ${total:-0} - ${bad:-0} - skip))
  skipped=$((skipped + skip))
  failed=$((failed + ${bad:-0}))
  if [ "$status" -ne 0 ]; then
    summary
    exit "$status"
  fi
}

soak="-LE soak"
[ $full -eq 1 ] && soak=""
run_build build "$soak" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ $full -eq 1 ]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_build build-asan "-LE soak" -DCMAKE_BUILD_TYPE=Debug -DENABLE_SANITIZERS=ON -DSWIPELIST_BENCH=OFF
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    run_build build-tsan "-LE soak" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENABLE_TSAN=ON -DSWIPELIST_BENCH=OFF \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  echo "== fuzzing" >&2
  FUZZ_BUILD_JOBS=$jobs FUZZ_SEED=${FUZZ_SEED:-1} scripts/fuzz.sh
fi
summary
