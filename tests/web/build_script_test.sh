#!/usr/bin/env bash
# scripts/web.sh where what it needs is missing: without emscripten on PATH, and on a machine
# whose package sources give nothing to derive a source entry from. Each case must name what is
# missing (the Debian package, or the step), exit non-zero and leave its build folder empty.
# usage: build_script_test.sh ROOT
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A PATH of everything the machine has but emscripten's commands.
mkdir "$work/bin"
for dir in /usr/local/bin /usr/bin /bin; do
  for tool in "$dir"/*; do
    name=${tool##*/}
    case "$name" in emcc | em++ | emcmake | emconfigure | emmake | emar) continue ;; esac
    [ -e "$work/bin/$name" ] || ln -s "$tool" "$work/bin/$name"
  done
done

# An apt configuration with no package sources at all.
mkdir "$work/no-sources.d"
printf 'Dir::Etc::SourceList "%s/no-sources.list";\nDir::Etc::SourceParts "%s/no-sources.d";\n' \
  "$work" "$work" >"$work/apt.conf"
: >"$work/no-sources.list"

check() {  # name, expected text, command...
  local name=$1 expected=$2 out status=0
  shift 2
  rm -rf "$work/out"
  out=$("$@" 2>&1) || status=$?
  if [ "$status" -eq 0 ]; then
    echo "FAILED: $name: exit code 0"
    failures=$((failures + 1))
  elif ! grep -qF -- "$expected" <<<"$out"; then
    echo "FAILED: $name: no \"$expected\" in:"
    echo "$out" | sed 's/^/  /'
    failures=$((failures + 1))
  elif [ -d "$work/out/prefix" ] && [ -n "$(ls -A "$work/out/prefix")" ]; then
    echo "FAILED: $name: it built something"
    failures=$((failures + 1))
  else
    echo "ok: $name: exit $status, \"$expected\""
  fi
}

check "no emscripten" "apt-get install -y emscripten" \
  env PATH="$work/bin" SWIPELIST_WEB_BUILD="$work/out" "$root/scripts/web.sh"
check "no package sources" "no package source on this machine" \
  env APT_CONFIG="$work/apt.conf" SWIPELIST_WEB_BUILD="$work/out" "$root/scripts/web.sh"

[ "$failures" -eq 0 ]
