#!/usr/bin/env bash
# Builds the game's libraries for the browser from the Debian sources that
# fetch_sources.sh unpacked, once: each library is skipped when its stamp
# exists. Static libraries and headers land in DEPS_DIR/prefix.
# Usage: build_deps.sh DEPS_DIR JOBS
set -euo pipefail

deps_dir=$(realpath -m "$1")
jobs=${2:-3}
src="$deps_dir/src"
work="$deps_dir/work"
prefix="$deps_dir/prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

cmake_lib() {  # name source-folder cmake-options...
  local name=$1 dir=$2
  shift 2
  [ -e "$prefix/.built-$name" ] && return 0
  echo "building $name for the browser"
  rm -rf "$work/$name"
  emcmake cmake -S "$dir" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; exit 1; }
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1
  touch "$prefix/.built-$name"
}

cmake_lib sdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype "$src/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf "$src/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
# SVG and PNG come with the library (nanosvg, stb_image); nothing else is used.
cmake_lib sdl2_image "$src/libsdl2-image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
# Ogg Vorbis for the music the game decodes a slice a frame.
# CMake cannot read type sizes out of a wasm test program: wasm32's are given.
sizes=()
for t in INT16:2 UINT16:2 INT32:4 UINT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
  sizes+=("-DHAVE_${t%%:*}_SIZE=TRUE" "-D${t%%:*}_SIZE=${t##*:}")
done
cmake_lib ogg "$src/libogg" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
cmake_lib vorbis "$src/libvorbis"
# WAV and the built-in Ogg Vorbis decoder are enough; the rest needs outside libraries.
cmake_lib sdl2_mixer "$src/libsdl2-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cmake_lib box2d "$src/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# SQLite's Debian source is the full tree: its configure script makes the
# single-file source (with tclsh), compiled here without threads or extensions.
if [ ! -e "$prefix/.built-sqlite" ]; then
  echo "building sqlite for the browser"
  rm -rf "$work/sqlite" && mkdir -p "$work/sqlite"
  (cd "$work/sqlite" && "$src/sqlite3/configure" >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) \
    || { tail -30 "$work/sqlite/make.log" "$work/sqlite/configure.log"; exit 1; }
  emcc -O2 -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
  cp "$work/sqlite/sqlite3.h" "$prefix/include/"
  touch "$prefix/.built-sqlite"
fi

# Header-only libraries come from the machine's Debian packages.
for h in nlohmann tweeny fmt; do ln -sfn "/usr/include/$h" "$prefix/include/$h"; done
