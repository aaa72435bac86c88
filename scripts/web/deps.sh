#!/usr/bin/env bash
# Builds the libraries the web build links, with emscripten, from Debian's source
# packages: zlib, libpng, FreeType, SDL2, SDL2_ttf, SDL2_image, SDL2_mixer and ICU's
# common library. Everything lives under build/web-deps/ in the repository (sources,
# the private apt lists used to fetch them, the installed libraries); the system's
# apt configuration is not touched. Safe to run again: a library already installed
# is not built again.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
deps="$root/build/web-deps"
prefix="$deps/prefix"
jobs="${BB_WEB_JOBS:-$(nproc)}"
mkdir -p "$deps/src" "$prefix"

# apt-get source with lists of our own, so no deb-src line has to be added to the system.
apt_dir="$deps/apt"
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
fetch_sources() {
  local need=() pkg
  for pkg in "$@"; do
    ls "$deps"/"${pkg}"_*.orig.tar.* >/dev/null 2>&1 || need+=("$pkg")
  done
  [ ${#need[@]} -eq 0 ] && return 0
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache"
  cat > "$apt_dir/parts/debian-src.sources" <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  # Exit status 77 when they cannot be had (no network, no such package): the web test
  # is then skipped rather than failed.
  apt-get "${apt_opts[@]}" update -qq ||
    { echo "web deps: cannot read Debian's source package lists" >&2; exit 77; }
  echo "web deps: fetching the sources of ${need[*]}"
  (cd "$deps" && apt-get "${apt_opts[@]}" source --download-only "${need[@]}") >"$deps/fetch.log" 2>&1 || true
  for pkg in "${need[@]}"; do
    ls "$deps"/"${pkg}"_*.orig.tar.* >/dev/null 2>&1 ||
      { tail -5 "$deps/fetch.log" >&2; echo "web deps: cannot fetch the source package $pkg" >&2; exit 77; }
  done
}

# unpack PACKAGE DIRNAME: the upstream tarball, once.
unpack() {
  [ -d "$deps/src/$2" ] && return 0
  local tarball
  tarball=$(ls "$deps"/"$1"_*.orig.tar.* | grep -v '\.asc$' | grep -v -- '-ft2' | head -1)
  tar -C "$deps/src" -xf "$tarball"
}

answers=()  # the -C file of answers for the next configure, if any
# cmake_dep NAME SOURCE-DIR [cmake options...]: configure, build and install once.
cmake_dep() {
  local name="$1" source="$2"
  shift 2
  [ -f "$prefix/.done-$name" ] && return 0
  echo "web deps: building $name"
  emcmake cmake "${answers[@]}" -S "$source" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1 ||
    { tail -30 "$deps/build-$name.log"; return 1; }
  cmake --build "$deps/build/$name" -j"$jobs" >>"$deps/build-$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >>"$deps/build-$name.log" 2>&1 ||
    { tail -30 "$deps/build-$name.log"; return 1; }
  touch "$prefix/.done-$name"
}

fetch_sources zlib libpng1.6 freetype libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer icu
unpack zlib zlib-1.2.13.dfsg
unpack libpng1.6 libpng-1.6.39
unpack freetype freetype-2.12.1
unpack libsdl2 SDL2-2.26.5
unpack libsdl2-ttf SDL2_ttf-2.20.1
unpack libsdl2-image SDL2_image-2.6.3
unpack libsdl2-mixer SDL2_mixer-2.6.2
unpack icu icu

src="$deps/src"
# zlib's CMake file wants a Windows resource Debian's tarball leaves out; its configure
# script needs nothing more.
if [ ! -f "$prefix/.done-zlib" ]; then
  echo "web deps: building zlib"
  (cd "$src/zlib-1.2.13.dfsg" && emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j"$jobs" libz.a && emmake make install) >"$deps/build-zlib.log" 2>&1 ||
    { tail -30 "$deps/build-zlib.log"; exit 1; }
  touch "$prefix/.done-zlib"
fi
cmake_dep png "$src/libpng-1.6.39" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DM_LIBRARY=""
cmake_dep freetype "$src/freetype-2.12.1" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
# SDL2's configure asks emcc some 160 questions, a compile and a link each (four minutes
# of one core): the answers this emscripten gives are recorded in sdl2-checks.cmake and
# handed in, unless emcc is another version than the one that gave them.
answers=()
sdl2_checks="$root/scripts/web/sdl2-checks.cmake"
if [ "$(head -1 "$sdl2_checks")" = "# SDL2's configure answers for $(emcc --version | head -1)" ]; then
  answers=(-C "$sdl2_checks")
else
  echo "web deps: SDL2's configure asks every question ($sdl2_checks is for another emcc)"
fi
cmake_dep sdl2 "$src/SDL2-2.26.5" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
answers=()
cmake_dep sdl2_ttf "$src/SDL2_ttf-2.20.1" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cmake_dep sdl2_image "$src/SDL2_image-2.6.3" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cmake_dep sdl2_mixer "$src/SDL2_mixer-2.6.2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cmake_dep icu "$root/scripts/web/icu" -DBB_ICU_SOURCE="$src/icu/source"
echo "web deps: ready in $prefix"
