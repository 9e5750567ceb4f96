#!/usr/bin/env bash
# Builds the demonstration program and runs it: a desktop window when a display can be
# opened, otherwise the built-in tour replayed headless and recorded. Device flags pass on;
# the program runs in the caller's folder, so relative paths in them mean what they say.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/deps.sh" run
# The build's own progress goes to standard error, so that the program's output stays its own.
echo "run.sh: configuring and building navuro in $root/build" >&2
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target navuro >&2
exec "$root/build/app/navuro" "$@"
