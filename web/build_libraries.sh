#!/usr/bin/env bash
# Builds the libraries the game links (SDL2, SDL2_image, SDL2_ttf with FreeType, SQLite, Box2D) for the
# browser from Debian's source packages, into PREFIX. Emscripten's own ports download at build
# time, which these machines cannot do. A finished PREFIX is kept: a second run returns at once.
# Usage: web/build_libraries.sh PREFIX
set -euo pipefail

prefix=$(realpath -m "${1:?folder to build the libraries into}")
stamp="$prefix/.complete-v2"
[ -f "$stamp" ] && exit 0

work="$prefix/src"
mkdir -p "$work" "$prefix/lib" "$prefix/include"
cd "$work"

# Each library that finished is kept, so a build cut short goes on where it stopped.
if [ ! -f fetched ]; then
  echo "web: fetching the library sources from Debian into $work"
  apt-get source -q --download-only libsdl2 libsdl2-ttf libsdl2-image freetype sqlite3 > fetch.log 2>&1 ||
  { cat fetch.log >&2; echo "web: apt-get source failed (is there a deb-src entry? scripts/web adds one)" >&2; exit 1; }
  for archive in libsdl2_*.orig.tar.* libsdl2-ttf_*.orig.tar.* libsdl2-image_*.orig.tar.* freetype_*dfsg.orig.tar.* sqlite3_*.orig.tar.*; do
    tar xf "$archive"
  done
  touch fetched
fi

# Box2D came later than the others: a folder fetched before it fetches it alone.
if ! ls -d box2d-*/ > /dev/null 2>&1; then
  apt-get source -q --download-only box2d > fetch-box2d.log 2>&1 ||
  { cat fetch-box2d.log >&2; echo "web: apt-get source box2d failed" >&2; exit 1; }
  tar xf box2d_*.orig.tar.*
fi

jobs=$(($(nproc) < 6 ? $(nproc) : 6))
cmake_web() {  # source folder, build folder, extra options
  local source=$1 build=$2
  shift 2
  [ -f "$build/.installed" ] && return 0
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" > "$build.log" 2>&1 ||
    { tail -40 "$build.log" >&2; echo "web: configuring $source failed (log: $build.log)" >&2; exit 1; }
  cmake --build "$build" -j "$jobs" >> "$build.log" 2>&1 && cmake --install "$build" >> "$build.log" 2>&1 ||
    { tail -40 "$build.log" >&2; echo "web: building $source failed (log: $build.log)" >&2; exit 1; }
  touch "$build/.installed"
}

echo "web: building SDL2"
cmake_web SDL2-* sdl2-build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
echo "web: building FreeType"
cmake_web freetype-* freetype-build -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
echo "web: building SDL2_ttf"
cmake_web SDL2_ttf-* ttf-build -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
echo "web: building SDL2_image (its own SVG and PNG readers)"
cmake_web SDL2_image-* image-build -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_INSTALL=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"

echo "web: building Box2D"
cmake_web box2d-* box2d-build -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

echo "web: building SQLite"
(
  cd sqlite3-*
  ./configure --disable-tcl > ../sqlite-configure.log 2>&1 && make sqlite3.c > ../sqlite-make.log 2>&1
) || { echo "web: making SQLite's amalgamation failed (logs in $work; it needs tclsh)" >&2; exit 1; }
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3-*/sqlite3.c -o sqlite3.o
emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
cp sqlite3-*/sqlite3.h "$prefix/include/"

touch "$stamp"
echo "web: libraries ready in $prefix"
