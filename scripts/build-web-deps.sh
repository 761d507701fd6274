#!/usr/bin/env bash
# Builds the libraries of the web build for WebAssembly from Debian's own source packages
# (emscripten's ports would download them from elsewhere): SDL2, Bullet (LinearMath,
# BulletCollision, BulletDynamics), SQLite, fmt, spdlog, nlohmann-json and stb. Everything lands
# in build/web-deps: the sources, one build folder a library and the install prefix the web preset
# reads. A library whose stamp matches the steps that build it and its source version is not
# built again, so a second run takes a second.
#
# Usage: scripts/build-web-deps.sh [JOBS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${1:-$(nproc)}"
cache="$root/build/web-deps"
src="$cache/src"
work="$cache/build"
prefix="$cache/prefix"
mkdir -p "$src" "$work" "$prefix/include" "$prefix/lib/pkgconfig" "$cache/stamps"

# Source package name → the folder apt-get source unpacks it into is found from its .dsc.
packages=(libsdl2 bullet sqlite3 fmtlib spdlog nlohmann-json3 libstb)

fetch_sources() {
  local missing=()
  for pkg in "${packages[@]}"; do
    compgen -G "$src/${pkg}_*.dsc" >/dev/null || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return
  "$root/scripts/debian-source-entry.sh"
  echo "== web deps: fetching Debian sources: ${missing[*]}"
  (cd "$src" && apt-get source -q "${missing[@]}" >/dev/null)
}

# The unpacked source folder of a package: "<name>-<upstream version>".
source_dir() {
  local dsc version
  dsc="$(ls "$src/${1}"_*.dsc | head -n1)"
  version="$(sed -n 's/^Version: *//p' "$dsc" | sed -E 's/^[0-9]+://; s/-[^-]*$//')"
  echo "$src/$1-$version"
}

# The source version and the steps that build it: a change to one library's steps rebuilds only it.
stamp_key() {
  echo "$(declare -f cmake_lib "$2" | sha256sum | cut -c1-16) $(basename "$(ls "$src/${1}"_*.dsc | head -n1)")"
}

# Runs the build function unless its stamp says the same steps already built the same source.
build() {
  local pkg="$1" fn="$2" stamp="$cache/stamps/$1"
  if [ "$(cat "$stamp" 2>/dev/null)" = "$(stamp_key "$pkg" "$fn")" ]; then
    return
  fi
  echo "== web deps: building $pkg"
  local started=$SECONDS
  "$fn" "$(source_dir "$pkg")" "$work/$pkg"
  stamp_key "$pkg" "$fn" >"$stamp"
  echo "== web deps: $pkg built in $((SECONDS - started)) s"
}

cmake_lib() {  # source folder, build folder, extra cmake arguments...
  local from="$1" to="$2"
  shift 2
  emcmake cmake -S "$from" -B "$to" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$to.configure.log" 2>&1 ||
    { tail -n 30 "$to.configure.log" >&2; return 1; }
}

# SDL's configure step makes some 160 checks, each a whole emcc compile and archive: three minutes
# of CPU, more than building SDL. SDL ships a configuration for emscripten; with the settings that
# step picks differently here (no threads or atomics; haptics and shared objects as dummies; the
# virtual joystick and the dummy and offscreen video drivers beside the browser's), the library is
# compiled straight from the source folders that step would choose.
build_libsdl2() {
  local from="$1" to="$2" include="$prefix/include/SDL2"
  mkdir -p "$to" "$include" "$prefix/lib/cmake/SDL2"
  install -m 644 "$from"/include/*.h "$include/"
  cat >"$include/SDL_config.h" <<'EOF'
#ifndef SDL_config_h_
#define SDL_config_h_
#include "SDL_config_emscripten.h"
#define HAVE_LIBC 1
#define DYNAPI_NEEDS_DLOPEN 1
#define HAVE_FLOAT_H 1
#define HAVE_STDDEF_H 1
#define HAVE_FOPEN64 1
#define HAVE_GETAUXVAL 1
#define HAVE_INDEX 1
#define HAVE_RINDEX 1
#define HAVE_STRCASESTR 1
#define HAVE_O_CLOEXEC 1
#define HAVE_POLL 1
#define HAVE__EXIT 1
#define SDL_ATOMIC_DISABLED 1
#define SDL_THREADS_DISABLED 1
#undef SDL_HAPTIC_DISABLED
#define SDL_HAPTIC_DUMMY 1
#undef SDL_HIDAPI_DISABLED
#define SDL_JOYSTICK_VIRTUAL 1
#undef SDL_LOADSO_DLOPEN
#define SDL_LOADSO_DISABLED 1
#define SDL_LOADSO_DUMMY 1
#define SDL_VIDEO_DRIVER_DUMMY 1
#define SDL_VIDEO_DRIVER_OFFSCREEN 1
#endif
EOF
  rm -f "$to"/*.o
  # One object a source, named after its path (several folders hold files of the same name).
  (cd "$from/src" && for folder in . atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi \
      events file filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten \
      joystick/virtual libm loadso/dummy locale locale/emscripten misc misc/emscripten power \
      power/emscripten render render/*/ sensor sensor/dummy stdlib thread thread/generic timer timer/unix \
      video video/dummy video/emscripten video/offscreen video/yuv2rgb; do
    for source in "${folder%/}"/*.c; do [ ! -e "$source" ] || echo "${source#./}"; done
  done) |
    xargs -P "$jobs" -I{} sh -c 'exec emcc -O3 -DNDEBUG -DSDL_STATIC_LIB -fno-strict-aliasing -fvisibility=hidden -w \
      -I"$1" -idirafter "$2/video/khronos" -c "$2/$4" -o "$3/$(echo "$4" | tr / _).o"' sh "$include" "$from/src" "$to" {}
  rm -f "$prefix/lib/libSDL2.a"
  emar rcs "$prefix/lib/libSDL2.a" "$to"/*.o
  cat >"$prefix/lib/cmake/SDL2/SDL2Config.cmake" <<EOF
add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "$prefix/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "$prefix/include;$include")
EOF
}

# Only the three libraries the game links, with a pkg-config file that names just those.
build_bullet() {
  cmake_lib "$1" "$2" -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_DOUBLE_PRECISION=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
  cmake --build "$2" -j "$jobs" --target LinearMath BulletCollision BulletDynamics >/dev/null
  (cd "$1/src" && find . -name '*.h' -exec install -D -m 644 {} "$prefix/include/bullet/{}" \;)
  find "$2" -name 'lib*.a' -exec install -m 644 {} "$prefix/lib/" \;
  cat >"$prefix/lib/pkgconfig/bullet.pc" <<EOF
prefix=$prefix
Name: bullet
Description: Bullet physics (single precision), built for WebAssembly
Version: $(cat "$1/VERSION")
Libs: -L\${prefix}/lib -lBulletDynamics -lBulletCollision -lLinearMath
Cflags: -I\${prefix}/include/bullet
EOF
}

# SQLite's source tree makes its one-file amalgamation with host tools (tclsh, cc) first.
build_sqlite3() {
  mkdir -p "$2/host"
  (cd "$2/host" && "$1/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c sqlite3.h >/dev/null 2>&1)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 \
    -c "$2/host/sqlite3.c" -o "$2/sqlite3.o"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$2/sqlite3.o"
  install -m 644 "$2/host/sqlite3.h" "$prefix/include/"
}

# fmt and spdlog throw and catch as the game does (cmake/WebBuild.cmake): built without it, a
# throw would skip their clean-up and spdlog's own catch of a bad format would never run. The flag
# stays in each function's text, which is what the stamps hash.
build_fmtlib() {
  cmake_lib "$1" "$2" -DCMAKE_CXX_FLAGS=-fwasm-exceptions -DFMT_TEST=OFF -DFMT_DOC=OFF
  cmake --build "$2" -j "$jobs" >/dev/null
  cmake --install "$2" >/dev/null
}

build_spdlog() {
  cmake_lib "$1" "$2" -DCMAKE_CXX_FLAGS=-fwasm-exceptions -DSPDLOG_FMT_EXTERNAL=ON \
    -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF -DSPDLOG_BUILD_BENCH=OFF -DSPDLOG_BUILD_SHARED=OFF
  cmake --build "$2" -j "$jobs" >/dev/null
  cmake --install "$2" >/dev/null
}

build_nlohmann_json3() {
  cmake_lib "$1" "$2" -DJSON_BuildTests=OFF -DJSON_Install=ON
  cmake --install "$2" >/dev/null
}

# Debian ships stb compiled into libstb; here the same three parts the desktop uses are compiled
# once into a static library, with the pkg-config file the backends ask for.
build_libstb() {
  mkdir -p "$2"
  cat >"$2/stb.c" <<'EOF'
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
EOF
  emcc -O2 -I"$1" -c "$2/stb.c" -o "$2/stb.o"
  rm -f "$prefix/lib/libstb.a"
  emar rcs "$prefix/lib/libstb.a" "$2/stb.o"
  install -d "$prefix/include/stb"
  install -m 644 "$1/stb_image.h" "$1/stb_image_write.h" "$1/stb_truetype.h" "$prefix/include/stb/"
  cat >"$prefix/lib/pkgconfig/stb.pc" <<EOF
prefix=$prefix
Name: stb
Description: stb_image, stb_image_write and stb_truetype, built for WebAssembly
Version: $(basename "$1")
Libs: -L\${prefix}/lib -lstb
Cflags: -I\${prefix}/include/stb
EOF
}

fetch_sources
build libsdl2 build_libsdl2
build bullet build_bullet
build sqlite3 build_sqlite3
build fmtlib build_fmtlib
build spdlog build_spdlog
build nlohmann-json3 build_nlohmann_json3
build libstb build_libstb
echo "== web deps: ready in $prefix"
