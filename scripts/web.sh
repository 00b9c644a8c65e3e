#!/usr/bin/env bash
# Builds the game for a browser (WebAssembly + WebGL2) and serves it on 127.0.0.1.
#
#   bash scripts/web.sh [--build-only] [--port N]
#
# Installs Debian's emscripten, fetches the Debian source packages of the libraries the desktop
# links (the same versions), builds them for wasm into a prefix kept outside the clone and reused
# while their versions stay the same, builds the game into build-web/ (build-web/web/index.html
# beside its script, wasm and content) and serves that folder. Nothing is downloaded but Debian
# packages.
#
# Environment: DEFLECT_WEB_CACHE (default ~/.cache/deflect-web) holds the sources and prefixes;
# JOBS (default 4) the parallel compile jobs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build_only=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --port) port=$2; shift ;;
    *) echo "usage: bash scripts/web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
jobs=${JOBS:-4}
cache=${DEFLECT_WEB_CACHE:-$HOME/.cache/deflect-web}

bash "$root/scripts/install-deps.sh"
# Debian's emcc runs its JavaScript tools with the packaged node modules.
export NODE_PATH=/usr/share/nodejs

# The source packages of the libraries the desktop build links, at the installed versions.
sources=(libsdl2:libsdl2-dev bullet:libbullet-dev freetype:libfreetype-dev
         harfbuzz:libharfbuzz-dev fribidi:libfribidi-dev imgui:libimgui-dev)
declare -A version
for entry in "${sources[@]}"; do
  version[${entry%%:*}]=$(dpkg-query -W -f='${source:Version}' "${entry#*:}")
done
# Bump when the way the prefix is built changes, so that an old prefix is not reused.
recipe=1
key=$( (echo "recipe $recipe"; emcc --version | head -1
        for s in "${!version[@]}"; do echo "$s ${version[$s]}"; done | sort) | sha256sum | cut -c1-16)
prefix=$cache/$key

# apt-get source through a private copy of the machine's Debian sources as deb-src lines, with
# lists of its own: the system's apt configuration and state stay as they are.
fetch_sources() {
  [ -n "${sources_fetched:-}" ] && return
  sources_fetched=1
  local apt_dir=$cache/apt
  mkdir -p "$cache"
  # One at a time: SDL2's build, beside the others, may need them at the same moment.
  exec 9>"$cache/fetch.lock"
  flock 9
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts" "$cache/src"
  rm -f "$apt_dir/parts/"*
  : >"$apt_dir/sources.list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -nE 's/^deb (.*)/deb-src \1/p' "$f" >>"$apt_dir/sources.list"
  done
  apt_options=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/parts"
               -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir"
               -o APT::Sandbox::User=root)
  apt-get "${apt_options[@]}" update -qq
  local wanted=()
  for s in "${!version[@]}"; do
    [ -f "$cache/src/$s.${version[$s]}.stamp" ] || wanted+=("$s=${version[$s]}")
  done
  if [ ${#wanted[@]} -gt 0 ]; then
    (cd "$cache/src" && apt-get "${apt_options[@]}" source -qq --only-source "${wanted[@]}" >/dev/null)
    for s in "${!version[@]}"; do touch "$cache/src/$s.${version[$s]}.stamp"; done
  fi
  flock -u 9
}

# Copies headers into `folder` unless the same bytes are there: a header rewritten at each run
# would have the game rebuilt at each run.
install_headers() {
  local folder=$1; shift
  mkdir -p "$folder"
  for f in "$@"; do
    cmp -s "$f" "$folder/$(basename "$f")" || cp "$f" "$folder/"
  done
}

# A step is done once for its flags: a library whose flags change is built again, alone.
step_key() {
  echo "$*" | sha256sum | cut -c1-12
}

# The unpacked source folder of a package.
source_dir() {
  local upstream=${version[$1]%-*}
  upstream=${upstream#*:}
  echo "$cache/src/$1-$upstream"
}

cmake_dependency() {
  local name=$1; shift
  local work=$prefix.build/$name stamp
  stamp=$prefix/steps/$name.$(step_key "$@")
  [ -f "$stamp" ] && return
  fetch_sources
  emcmake cmake -S "$(source_dir "$name")" -B "$work" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work.log" 2>&1 ||
    { tail -30 "$work.log"; return 1; }
  cmake --build "$work" -j "$jobs" >>"$work.log" 2>&1 || { tail -30 "$work.log"; return 1; }
  cmake --install "$work" >>"$work.log" 2>&1 || { tail -30 "$work.log"; return 1; }
  touch "$stamp"
}

# Compiles the files after "--" (relative to the folder `from`, with the flags before "--") into
# lib/lib<name>.a of the prefix.
archive_dependency() {
  local name=$1 from=$2; shift 2
  local flags=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  local work=$prefix.build/$name stamp
  stamp=$prefix/steps/$name.$(step_key "${flags[@]}" -- "$@")
  [ -f "$stamp" ] && return
  fetch_sources
  mkdir -p "$work"
  local objects=() commands=()
  for f in "$@"; do
    local object=$work/$(echo "$f" | tr / _).o compiler=emcc
    [[ $f == *.cc || $f == *.cpp ]] && compiler=em++
    objects+=("$object")
    commands+=("$compiler -Os ${flags[*]} -c $from/$f -o $object")
  done
  printf '%s\n' "${commands[@]}" | xargs -P "$jobs" -I{} sh -c '{}' >"$work.log" 2>&1 ||
    { tail -30 "$work.log"; return 1; }
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "${objects[@]}"
  touch "$stamp"
}

# Each library once: a build that stopped half-way goes on from the libraries it finished, and a
# later one finds them all done.
build_dependencies() {
  mkdir -p "$prefix/include" "$prefix/lib" "$prefix/steps" "$prefix.build"
  local started=$SECONDS

  # SDL2's configure step takes longest (one compile for each of its many checks): it runs
  # beside the others.
  cmake_dependency libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF &
  sdl_job=$!
  # A failure elsewhere waits for it, leaving nothing running behind.
  trap 'wait "$sdl_job" 2>/dev/null' EXIT
  # Bullet and FreeType for size, as the game. SDL2 stays at Release: new flags for it mean its
  # slow configure step again in every cached prefix.
  cmake_dependency bullet -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF
  cmake_dependency freetype -DCMAKE_BUILD_TYPE=MinSizeRel -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

  # HarfBuzz as its one-file build, over FreeType, without what a game's UI text does not use
  # (HB_LEAN, HB_MINI: no AAT, colour, drawing, subsetting, deprecated API).
  local hb=$(source_dir harfbuzz)
  archive_dependency harfbuzz "$hb/src" -DHB_LEAN -DHB_MINI -DHAVE_FREETYPE=1 -I"$prefix/include/freetype2" -- harfbuzz.cc
  mkdir -p "$prefix/include/harfbuzz"
  install_headers "$prefix/include/harfbuzz" "$hb"/src/hb.h "$hb"/src/hb-*.h

  # FriBidi: its configure does not know the target; its library needs two small headers.
  local fb=$(source_dir fribidi)
  mkdir -p "$prefix.build/fribidi-config" "$prefix/include/fribidi"
  local v=${version[fribidi]%-*}
  cat >"$prefix.build/fribidi-config/fribidi-config.h" <<EOF
#ifndef FRIBIDI_CONFIG_H
#define FRIBIDI_CONFIG_H
#define FRIBIDI "fribidi"
#define FRIBIDI_NAME "GNU FriBidi"
#define FRIBIDI_BUGREPORT ""
#define FRIBIDI_VERSION "$v"
#define FRIBIDI_MAJOR_VERSION ${v%%.*}
#define FRIBIDI_MINOR_VERSION $(echo "$v" | cut -d. -f2)
#define FRIBIDI_MICRO_VERSION $(echo "$v" | cut -d. -f3)
#define FRIBIDI_INTERFACE_VERSION 4
#define FRIBIDI_INTERFACE_VERSION_STRING "4"
#define FRIBIDI_SIZEOF_INT 4
#endif
EOF
  cat >"$prefix.build/fribidi-config/config.h" <<'EOF'
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_STRINGS_H 1
#define HAVE_MEMORY_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_STDINT_H 1
#define STDC_HEADERS 1
#define HAVE_MEMSET 1
#define HAVE_MEMMOVE 1
#define HAVE_STRDUP 1
#define HAVE_STRINGIZE 1
EOF
  local fribidi_sources=()
  for f in "$fb"/lib/*.c; do fribidi_sources+=("$(basename "$f")"); done
  archive_dependency fribidi "$fb/lib" -DHAVE_CONFIG_H -DFRIBIDI_BUILD -I"$prefix.build/fribidi-config" \
    -I"$fb/lib" -- "${fribidi_sources[@]}"
  install_headers "$prefix/include/fribidi" "$fb"/lib/fribidi*.h "$prefix.build/fribidi-config/fribidi-config.h"

  # Dear ImGui: its core and the std::string helpers.
  local ig=$(source_dir imgui)
  archive_dependency imgui "$ig" -I"$ig" -- imgui.cpp imgui_draw.cpp imgui_tables.cpp \
    imgui_widgets.cpp imgui_demo.cpp misc/cpp/imgui_stdlib.cpp
  mkdir -p "$prefix/include/imgui"
  install_headers "$prefix/include/imgui" "$ig"/*.h "$ig"/misc/cpp/imgui_stdlib.h

  # Header-only libraries (from the installed Debian packages) and stb's implementations.
  for folder in nlohmann glm; do
    (cd /usr/include && find "$folder" -type f) | while read -r f; do
      install_headers "$prefix/include/$(dirname "$f")" "/usr/include/$f"
    done
  done
  mkdir -p "$prefix/include/stb"
  install_headers "$prefix/include/stb" /usr/include/stb/stb_image.h \
    /usr/include/stb/stb_image_write.h /usr/include/stb/stb_easy_font.h
  printf '#define STB_IMAGE_IMPLEMENTATION\n#include "stb_image.h"\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include "stb_image_write.h"\n' \
    >"$prefix.build/stb.c"
  archive_dependency stb "$prefix.build" -I"$prefix/include/stb" -- stb.c

  wait "$sdl_job" || { echo "web: SDL2 did not build" >&2; return 1; }
  # <SDL2/SDL.h> from a folder of its own: the build puts it before emscripten's old SDL header
  # without making the other libraries' headers ordinary ones.
  mkdir -p "$prefix/include/sdl"
  ln -sfn ../SDL2 "$prefix/include/sdl/SDL2"

  rm -rf "$prefix.build"
  touch "$prefix/complete"
  echo "web: dependencies ready in $((SECONDS - started)) s in $prefix"
}

build_dependencies

started=$SECONDS
mkdir -p "$root/build-web"
log=$root/build-web/build.log
emcmake cmake -S "$root" -B "$root/build-web" -DCMAKE_BUILD_TYPE=MinSizeRel -DDEFLECT_WEB_PREFIX="$prefix" \
  -DDEFLECT_BENCH=OFF >"$log" 2>&1 || { tail -30 "$log"; exit 1; }
cmake --build "$root/build-web" -j "$jobs" --target deflect >>"$log" 2>&1 ||
  { grep -E "error|Error" "$log" | head -30; exit 1; }
echo "web: game built in $((SECONDS - started)) s: $root/build-web/web/index.html"

[ "$build_only" -eq 1 ] && exit 0
echo "web: serving http://127.0.0.1:$port/index.html (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build-web/web"
