#!/usr/bin/env bash
# Builds the device, navuro and the contacts example for the browser: Debian's emscripten as the
# compiler, the libraries the device links compiled for WebAssembly from Debian's own source
# packages, the fonts cut down to what the two programs show, and the page around them.
# usage: scripts/web.sh   (docs/web.md)
# Everything lands in build-web/ (or $SWIPELIST_WEB_BUILD); the folder to serve is its site/.
# A second run rebuilds only what changed: each library is kept until its source version or
# flags change, the project's own build is incremental, and files are copied only when new.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${SWIPELIST_WEB_BUILD:-$root/build-web}"

say() { echo "web.sh: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

# ---- what the build needs, and the Debian package that brings each ---------------------------
need=(emcc:emscripten em++:emscripten emcmake:emscripten emconfigure:emscripten emar:emscripten
      node:nodejs cmake:cmake ninja:ninja-build make:make dpkg-source:dpkg-dev apt-get:apt
      x86_64-w64-mingw32-windres:binutils-mingw-w64-x86-64 cpp:cpp)
missing=()
for entry in "${need[@]}"; do
  command -v "${entry%%:*}" >/dev/null 2>&1 || missing+=("${entry#*:} (for ${entry%%:*})")
done
python=/usr/bin/python3  # Debian's, whose fontTools the font step imports
if [ ! -x "$python" ] || ! "$python" -c 'import fontTools.subset' 2>/dev/null; then
  missing+=("python3-fonttools (for the fonts' subsets)")
fi
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
ipa=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
[ -f "$dejavu" ] || missing+=("fonts-dejavu-core (for $dejavu)")
[ -f "$ipa" ] || missing+=("fonts-ipafont-gothic (for $ipa)")
if [ ${#missing[@]} -gt 0 ]; then
  say "missing Debian packages:"
  printf '  %s\n' "${missing[@]}" >&2
  packages=$(printf '%s\n' "${missing[@]}" | sed 's/ .*//' | sort -u | tr '\n' ' ')
  say "install them with: apt-get install -y $packages"
  exit 1
fi

mkdir -p "$out"
exec 9>"$out/.lock"
flock 9  # two builds into one folder would trample each other's steps
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
prefix="$out/prefix"
stamps="$out/stamps"
mkdir -p "$prefix" "$stamps" "$out/src"

# Each step's key (its source version and flags); a step whose key is unchanged is skipped.
done_before() { [ -f "$stamps/$1" ] && [ "$(cat "$stamps/$1")" = "$2" ]; }
mark_done() { echo "$2" >"$stamps/$1"; }

# ---- the source packages ---------------------------------------------------------------------
# apt-get source needs source entries; the machine's own are derived into a private apt
# configuration (its own lists and cache), so that nothing of the system's is changed.
apt_dir="$out/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")
# As root apt drops to its own user for downloads, which cannot write into this folder.
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o "APT::Sandbox::User=root")

derive_sources() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local SL SP f
  eval "$(apt-config shell SL Dir::Etc::sourcelist/f SP Dir::Etc::sourceparts/d)"
  : >"$apt_dir/sources.list"
  rm -f "$apt_dir/sources.list.d/"*.sources
  for f in "$SL" "$SP"*.list; do
    [ -f "$f" ] && sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f" >>"$apt_dir/sources.list"
  done
  for f in "$SP"*.sources; do
    [ -f "$f" ] || continue
    # Each stanza whose types include deb, with deb-src as its only type.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:([^\n]*[[:space:]])?deb([[:space:]\n]|$)/ {
           sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
      "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  if ! grep -qs . "$apt_dir/sources.list" "$apt_dir/sources.list.d/"*.sources; then
    fail "no package source on this machine to derive a source entry from (apt's sources.list and sources.list.d are empty)"
  fi
}

fetched_lists=0
fetch_lists() {
  [ $fetched_lists -eq 1 ] && return
  say "deriving source entries from the machine's package sources, reading the source lists"
  derive_sources
  # A source without source packages (a third party's) fails its own index only; whether the
  # packages were found is told by apt-get source below.
  apt-get "${apt_opts[@]}" -qq update >"$out/apt/update.log" 2>&1 ||
    say "some source lists could not be read (see $out/apt/update.log)"
  fetched_lists=1
}

# fetch_source SOURCE BINARY: the source package of the installed BINARY's version when the
# archive still has it, else its newest; sets src to the unpacked folder.
fetch_source() {
  local source=$1 binary=$2 version dir
  version=$(dpkg-query -W -f='${source:Version}' "$binary" 2>/dev/null || true)
  for dir in "$out/src/$source-"*/; do
    [ -f "$dir/.version" ] || continue
    # The installed version's, or any fetched before when that one is no longer to be had.
    if [ -z "$version" ] || [ "$(cat "$dir/.version")" = "$version" ] || [ -f "$dir/.newest" ]; then
      src="${dir%/}"
      return
    fi
  done
  fetch_lists
  local work
  work=$(mktemp -d "$out/src/.fetch.XXXXXX")
  say "fetching the source package $source${version:+ $version}"
  local newest=0
  if ! (cd "$work" && [ -n "$version" ] && apt-get "${apt_opts[@]}" -qq source "$source=$version" \
        >"$work/log" 2>&1); then
    [ -n "$version" ] && say "  $source $version is no longer in the archive; taking its newest version"
    newest=1
    (cd "$work" && apt-get "${apt_opts[@]}" -qq source "$source" >"$work/log" 2>&1) || {
      cat "$work/log" >&2
      fail "apt-get source $source failed: the machine's package sources give no source package $source (step: apt-get source, with dpkg-dev installed)"
    }
  fi
  local unpacked
  unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$unpacked" ] || fail "apt-get source $source unpacked nothing"
  (cd "$unpacked" && dpkg-parsechangelog -S Version) >"$unpacked/.version"
  [ $newest -eq 1 ] && touch "$unpacked/.newest"
  rm -rf "$out/src/$(basename "$unpacked")"
  mv "$unpacked" "$out/src/"
  rm -rf "$work"
  src="$out/src/$(basename "$unpacked")"
}

# ---- the libraries, for WebAssembly with threads ---------------------------------------------
# Every object linked into a threaded program must be built with -pthread. FreeType with the
# 128-bit SIMD and SSE2 forms: its anti-aliased coverage then equals the x86-64 build's.
lib_flags="-O2 -pthread"
ft_flags="$lib_flags -msimd128 -msse2"
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# emscripten's JavaScript optimiser finds Debian's Node modules through NODE_PATH; Node 20's own
# fetch would make emscripten's output take Node for a browser (the icon tool runs in Node).
export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS=--no-experimental-fetch

steps=9
step=0
progress() {
  step=$((step + 1))
  say "[$step/$steps] $*"
}

# build_library NAME SOURCE BINARY HOW FLAGS ARGS...: NAME from the source package SOURCE (of
# the installed BINARY's version), built by HOW in a folder of its own with the compiler FLAGS
# and ARGS, unless a build of the same version with the same FLAGS and ARGS is there already.
build_library() {
  local name=$1 source=$2 binary=$3 how=$4
  shift 4
  progress "$name"
  fetch_source "$source" "$binary"
  local version key log="$out/$name.log" dir="$out/build-$name"
  version=$(cat "$src/.version")
  key="$version $*"
  if done_before "$name" "$key"; then
    say "  $name $version is built"
    return
  fi
  say "  building $name $version"
  rm -rf "$dir"
  if ! (set -e; "$how" "$dir" "$@") >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    fail "$name did not build (log: $log)"
  fi
  mark_done "$name" "$key"
}

with_configure() {  # DIR FLAGS ARGS...: a configure script, in a copy of the source
  local dir=$1 flags=$2
  shift 2
  cp -a "$src" "$dir"
  cd "$dir"
  CFLAGS="$flags" emconfigure ./configure --prefix="$prefix" "$@"
  emmake make -j"$jobs" libz.a
  emmake make install
}

with_cmake() {  # DIR FLAGS ARGS...
  local dir=$1 flags=$2
  shift 2
  emcmake cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@"
  cmake --build "$dir" -j"$jobs"
  cmake --install "$dir"
}

# with_sources DIR FLAGS LIB HEADER PKG SOURCE...: only a library's own C files (its build
# would make its tools too) into libLIB.a, its HEADER, and a pkg-config file PKG.pc unless "-".
with_sources() {
  local dir=$1 flags=$2 lib=$3 header=$4 pkg=$5 c
  shift 5
  mkdir -p "$dir" "$prefix/lib/pkgconfig" "$prefix/include"
  for c in "$@"; do
    # shellcheck disable=SC2086 # the flags are words
    emcc $flags -c "$src/$c.c" -o "$dir/$c.o"
  done
  rm -f "$prefix/lib/lib$lib.a"
  emar rcs "$prefix/lib/lib$lib.a" "$dir"/*.o
  cp "$src/$header" "$prefix/include/"
  if [ "$pkg" != - ]; then
    printf 'prefix=%s\nName: %s\nDescription: %s for WebAssembly\nVersion: %s\nLibs: -L${prefix}/lib -l%s\nCflags: -I${prefix}/include\n' \
      "$prefix" "$pkg" "$lib" "$(cat "$src/.version")" "$lib" >"$prefix/lib/pkgconfig/$pkg.pc"
  fi
}

# zlib's own CMake file fails on Debian's source; its configure script builds it.
build_library zlib zlib zlib1g with_configure "$lib_flags" --static
build_library libpng libpng1.6 libpng16-16 with_cmake "$lib_flags" -DZLIB_ROOT="$prefix" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF
# FreeType's optional parts (colour and WOFF2 fonts, HarfBuzz) play no part in the device's
# outlines; Debian's own build leaves HarfBuzz out as well. zlib is the one built above (the
# copy inside FreeType would clash with it in the link).
build_library freetype freetype libfreetype6 with_cmake "$ft_flags" -DZLIB_ROOT="$prefix" \
  -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
freetype_src="$src"
build_library giflib giflib libgif7 with_sources "$lib_flags" gif gif_lib.h - \
  dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize
# The recordings' libraries: lossless WebP (and its muxer) and the GIF palettes' quantiser, in
# plain C (their SIMD forms make the same files).
build_library libwebp libwebp libwebp7 with_cmake "$lib_flags" -DWEBP_ENABLE_SIMD=OFF \
  -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
  -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
  -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=ON
build_library libimagequant libimagequant libimagequant0 with_sources "$lib_flags -std=c99" \
  imagequant libimagequant.h imagequant libimagequant blur mediancut mempool nearest pam kmeans

# ---- the fonts -------------------------------------------------------------------------------
progress "fonts"
fonts="$out/fonts"
mkdir -p "$fonts"
# The characters the programs show are those in their sources (and the device's, whose own
# texts show too), with those FreeType's auto-hinter measures each script on.
texts() {
  (cd "$root" && find app examples control platform -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.rc' -o -name '*.txt' \) -print0 | sort -z)
}
hinter=("$freetype_src/src/autofit/afblue.c" "$freetype_src/src/autofit/afscript.h")
font_inputs=$( (texts | (cd "$root" && xargs -0 cat); cat "$root/scripts/web_fonts.py" "$dejavu" "$ipa" "${hinter[@]}") |
                 sha256sum | cut -c1-16)
if done_before fonts "$font_inputs"; then
  say "  the fonts' subsets are up to date"
else
  say "  cutting the fonts down to the programs' characters"
  texts | (cd "$root" && "$python" "$root/scripts/web_fonts.py" --out "$fonts" --dejavu "$dejavu" \
             --ipa "$ipa" --hinter "${hinter[0]}" --hinter "${hinter[1]}") || fail "the fonts could not be cut down"
  mark_done fonts "$font_inputs"
fi

# ---- the project -----------------------------------------------------------------------------
progress "the device, navuro and contacts"
build="$out/cmake"
if [ ! -f "$build/build.ninja" ]; then
  say "  configuring"
  # emcmake's emulator for running built programs passes Node a flag Node 20 refuses; the one
  # program the build runs (the icon tool) is run by Node as it is, with the host's files.
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
    -DSWIPELIST_TESTS=OFF -DSWIPELIST_BENCH=OFF -DSWIPELIST_SDL=OFF >"$out/configure.log" 2>&1 ||
    { tail -n 30 "$out/configure.log" >&2; rm -f "$build/build.ninja"; fail "the project did not configure (log: $out/configure.log)"; }
fi
cmake --build "$build" -j"$jobs" --target navuro contacts >&2 ||
  fail "the project did not build for the browser"

# ---- the site --------------------------------------------------------------------------------
progress "the site"
site="$out/site"
mkdir -p "$site/fonts"
copied=0
place() {  # place FILE DIR [NAME]: copied only when new or changed, so a server's caches stay valid
  local to="$2/${3:-$(basename "$1")}"
  if ! cmp -s "$1" "$to"; then
    cp "$1" "$to.part" && mv "$to.part" "$to"
    copied=$((copied + 1))
  fi
}
for program in app/navuro examples/contacts/contacts; do
  for ext in js wasm worker.js; do
    place "$build/$program.$ext" "$site"
  done
done
for file in "$root"/web/*; do
  [ -f "$file" ] && place "$file" "$site"
done
place "$build/app/navuro.ico" "$site" favicon.ico
for file in "$fonts"/*; do
  place "$file" "$site/fonts"
done
say "  $copied file(s) updated"
bytes=$(du -sb "$site" | cut -f1)
say "the page is in $site ($((bytes / 1024)) KiB); serve it with ./run.sh --web"
