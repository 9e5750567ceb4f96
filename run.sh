#!/usr/bin/env bash
# Builds the demonstration program and runs it: a desktop window when a display can be
# opened, otherwise the built-in tour replayed headless and recorded. Device flags pass on;
# the program runs in the caller's folder, so relative paths in them mean what they say.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/deps.sh" run
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target navuro >/dev/null
exec "$root/build/app/navuro" "$@"
