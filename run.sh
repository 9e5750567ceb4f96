#!/usr/bin/env bash
# Builds the demonstration program and runs it: a desktop window when a display can be
# opened, otherwise the built-in tour replayed headless and recorded. Device flags pass on;
# the program runs in the caller's folder, so relative paths in them mean what they say.
# ./run.sh --web [--port N] builds the page instead (scripts/web.sh) and serves it on
# 127.0.0.1 with the headers it needs, printing the address (docs/web.md).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = --web ]; then
  shift
  "$root/scripts/deps.sh" web
  "$root/scripts/web.sh"
  exec python3 "$root/scripts/web_serve.py" "${SWIPELIST_WEB_BUILD:-$root/build-web}/site" "$@"
fi
"$root/scripts/deps.sh" run
# The build's own progress goes to standard error, so that the program's output stays its own.
echo "run.sh: configuring and building navuro in $root/build" >&2
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target navuro >&2
exec "$root/build/app/navuro" "$@"
