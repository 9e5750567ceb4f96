#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each one from its seed corpus for a bounded time, one job each
# (two cores suffice);
# any finding (a crash, a leak, a timeout) fails the run, and its input is left in
# build-fuzz/findings/<target>/ to be minimised and kept under tests/fuzz/crashes/<target>/.
# FUZZ_SECONDS sets the time per target (default 60; seven targets, 7 minutes in all); FUZZ_SEED
# fixes libFuzzer's random seed (the test command's full run uses 1, so that its gate is
# repeatable: the same inputs in the same order every time), 0 or unset lets it pick one.
# Besides its committed seeds, a target starts from the project's own inputs of its kind: the
# gesture scripts, and the resource scripts as the build compiles them.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
seed=${FUZZ_SEED:-0}
dir=${FUZZ_BUILD_DIR:-build-fuzz}
# FUZZ_TARGETS: some of the targets only (names separated by blanks), e.g. "script res_file".
# shellcheck disable=SC2206 # the names are words
targets=(${FUZZ_TARGETS:-list_messages script drawtext dialog_template codepage res_file images})
# The list's inputs are sequences of messages: longer ones reach deeper states, so its input
# length is not held back (libFuzzer's length control would keep it under 200 bytes for
# minutes) and may reach a larger maximum.
# The script reader's inputs grow to long scripts (a user's recording runs to thousands of
# bytes) at once rather than after minutes of length control; the resources' seeds (a
# program's whole .res data) are read whole, not cut to the default maximum.
declare -A target_flags=(
  [list_messages]="-len_control=0 -max_len=8192"
  [script]="-len_control=0 -max_len=16384"
  [res_file]="-max_len=32768"
)
# The project's own inputs: files of the tree, and files the build makes (paths in $dir).
declare -A source_seeds=(
  [script]="app/tour.txt examples/contacts/screenshot.txt tests/e2e/scripts/*.txt tests/install/scripts/*.txt tests/install/dialog_form/form.txt"
)
declare -A built_seeds=(
  [res_file]="app/navuro_objs_resources/navuro.res tests/platform_tests_resources/platform_tests.res"
)

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENABLE_SANITIZERS=ON \
  -DSWIPELIST_FUZZ=ON -DSWIPELIST_BENCH=OFF -DSWIPELIST_WERROR=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=$PWD/tests/fuzz/coverage_ignore.txt" \
  >/dev/null
built=()
for t in "${targets[@]}"; do
  # shellcheck disable=SC2206 # the seed lists are words
  built+=(${built_seeds[$t]:-})
done
cmake --build "$dir" -j "${FUZZ_BUILD_JOBS:-2}" --target "${targets[@]/#/fuzz_}" "${built[@]}" >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  work="$dir/corpus/$t" findings="$dir/findings/$t" seeds="$dir/seeds/$t"
  rm -rf "$work" "$findings" "$seeds"
  mkdir -p "$work" "$findings" "$seeds"
  # shellcheck disable=SC2086 # the seed lists are words, globs among them
  for f in ${source_seeds[$t]:-}; do cp "$f" "$seeds/$(echo "$f" | tr / _)"; done
  for f in ${built_seeds[$t]:-}; do cp "$dir/$f" "$seeds/$(basename "$f")"; done
  # One job in this process (libFuzzer's -jobs would fork workers that log elsewhere); new
  # inputs go to a scratch corpus, the committed seeds are only read.
  # shellcheck disable=SC2086 # the per-target flags are words
  if "$dir/tests/fuzz_$t" -max_total_time="$seconds" -seed="$seed" -timeout=20 \
      -rss_limit_mb=4096 ${target_flags[$t]:--max_len=4096} -print_final_stats=1 \
      -artifact_prefix="$findings/" "$work" "tests/fuzz/corpus/$t" "$seeds" \
      >"$dir/fuzz-$t.log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/fuzz-$t.log" | grep -o '[0-9]*$' || true)
    # The inputs the run kept for new coverage, and the longest of them.
    kept=$(find "$work" -type f | wc -l)
    longest=$(find "$work" -type f -printf '%s\n' | sort -n | tail -n 1)
    echo "fuzz $t: clean, ${runs:-?} executions in ${seconds}s; $kept inputs kept, the longest ${longest:-0} bytes"
  else
    echo "fuzz $t: FINDING, see $dir/fuzz-$t.log and $findings/" >&2
    tail -n 40 "$dir/fuzz-$t.log" >&2
    status=1
  fi
done
exit $status
