#!/usr/bin/env bash
# Builds the demonstration program and runs it: a desktop window when a display can be
# opened, otherwise the built-in tour replayed headless and recorded. Device flags pass on.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target navuro >/dev/null
exec build/app/navuro "$@"
