#!/usr/bin/env bash
# The browser build's toolchain and libraries, sourced by scripts/web.
#
# Everything comes from Debian: the emscripten compiler, the headers-only libraries installed as
# packages (json, glm, stb, fmt, CLI11, the font), and the sources of the compiled libraries (Bullet,
# Recast/Detour, SDL2 with its own browser back end, SDL2_mixer, FreeType, SQLite, Dear ImGui), fetched
# with `apt-get source` and built once with emcc. Each library is installed into its own prefix under
# $BRAWL_WEB_DEPS (default build/web-deps), named by its Debian version and a digest of this recipe and
# of the compiler, so a cached build is reused until one of them changes.
set -euo pipefail

BRAWL_WEB_PACKAGES=(
  emscripten node-acorn dpkg-dev python3 cmake ninja-build tcl xz-utils
  nlohmann-json3-dev libglm-dev libstb-dev libfmt-dev libcli11-dev fonts-wqy-microhei
)
# Debian source package -> recipe (a function below).
BRAWL_WEB_LIBRARIES=(bullet recastnavigation libsdl2 libsdl2-mixer freetype sqlite3 imgui)
BRAWL_WEB_DEB_SRC=/etc/apt/sources.list.d/brawl-deb-src.sources

brawl_web_log() { echo "web: $*" >&2; }

# Installs the Debian packages in "$@" that are missing (as root), or names them and stops.
brawl_web_install_packages() {
  local missing=() p
  for p in "$@"; do
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  brawl_web_log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# emcc's JavaScript optimiser needs acorn, which Debian installs where the installed Node does not look.
brawl_web_env() {
  local acorn
  acorn=$(dpkg -L node-acorn | awk '/\/acorn\/package.json$/ && !found { print; found = 1 }')
  export NODE_PATH="$(dirname "$(dirname "$acorn")")${NODE_PATH:+:$NODE_PATH}"
  export BRAWL_WEB_DEPS="${BRAWL_WEB_DEPS:-$PWD/build/web-deps}"
  mkdir -p "$BRAWL_WEB_DEPS"
  BRAWL_WEB_DEPS=$(cd "$BRAWL_WEB_DEPS" && pwd)
}

# `apt-get source` needs deb-src entries: mirror the machine's own Debian entries (no host is named
# here; they are read from its apt configuration).
brawl_web_deb_src() {
  local wanted
  wanted=$(python3 cmake/web/deb_src.py)
  if [ ! -f "$BRAWL_WEB_DEB_SRC" ] || [ "$(cat "$BRAWL_WEB_DEB_SRC")" != "$wanted" ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "Debian source entries are missing. Add them as root with:" >&2
      echo "  python3 cmake/web/deb_src.py | sudo tee $BRAWL_WEB_DEB_SRC && sudo apt-get update" >&2
      exit 1
    fi
    brawl_web_log "adding deb-src entries to $BRAWL_WEB_DEB_SRC"
    printf '%s\n' "$wanted" >"$BRAWL_WEB_DEB_SRC"
    apt-get update -qq
  elif [ -z "$(apt-cache showsrc bullet 2>/dev/null | awk '/^Package:/')" ]; then
    apt-get update -qq
  fi
}

# The apt options of a private state holding Debian's development suite, for a package whose
# release source the archive no longer holds; the machine's own configuration stays as it is.
BRAWL_WEB_FALLBACK_SUITE=unstable
brawl_web_apt_fallback() {
  local dir="$BRAWL_WEB_DEPS/apt-$BRAWL_WEB_FALLBACK_SUITE"
  mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/parts"
  python3 cmake/web/deb_src.py --suite "$BRAWL_WEB_FALLBACK_SUITE" >"$dir/parts/fallback.sources"
  echo -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$dir/parts" \
    -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache"
}

# The highest version of source package $1 that apt knows of (extra apt options after it).
brawl_web_source_version() {
  local pkg="$1" best="" v; shift
  for v in $(apt-cache "$@" showsrc --only-source "$pkg" 2>/dev/null | awk '/^Version:/ { print $2 }'); do
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best="$v"; fi
  done
  echo "$best"
}

# Downloads the files of source package $1 at version $2 (apt options after them) with apt's own
# downloader, each checked against the signed index, and unpacks them under $BRAWL_WEB_DEPS/src. The
# archive sometimes lacks a version's .dsc; its tarballs are then unpacked and the Debian patches
# applied in the order of their series, as dpkg-source would.
brawl_web_get_source() {
  local pkg="$1" version="$2" src="$BRAWL_WEB_DEPS/src" url file size hash have=() orig="" debian="" dsc=""
  shift 2
  while read -r url file size hash; do
    url="${url//\'/}"
    if [ -f "$src/$file" ] || /usr/lib/apt/apt-helper download-file "$url" "$src/$file" "$hash" >>"$src/$pkg.log" 2>&1; then
      have+=("$file")
      case "$file" in
        *.dsc) dsc="$file" ;;
        *.orig.tar.*) orig="$file" ;;
        *.debian.tar.*) debian="$file" ;;
      esac
    fi
  done < <(apt-get "$@" source --print-uris -qq --only-source "$pkg=$version" 2>>"$src/$pkg.log")
  local dir
  dir="$src/$pkg-$(brawl_web_upstream "$version")"
  rm -rf "$dir"
  if [ -n "$dsc" ] && [ -n "$orig" ] && [ -n "$debian" ]; then
    (cd "$src" && dpkg-source -x "$dsc" "$dir" >>"$src/$pkg.log" 2>&1) || return 1
  elif [ -n "$orig" ] && [ -n "$debian" ]; then
    mkdir -p "$dir"
    tar -xf "$src/$orig" -C "$dir" --strip-components=1 && tar -xf "$src/$debian" -C "$dir" || return 1
    if [ -f "$dir/debian/patches/series" ]; then
      local patch
      while read -r patch _; do
        [ -z "$patch" ] || [ "${patch#\#}" != "$patch" ] && continue
        patch -d "$dir" -p1 -s <"$dir/debian/patches/$patch" >>"$src/$pkg.log" 2>&1 || return 1
      done <"$dir/debian/patches/series"
    fi
  else
    return 1
  fi
  touch "$dir/.unpacked"
}

brawl_web_upstream() {
  local v="${1#*:}"
  echo "${v%-*}"
}

# Fetches and unpacks the source of $1 (once); prints "VERSION DIR". A package whose release source is
# gone from the archive is taken from the development suite, and the choice is remembered beside the
# sources, so a cached build asks the archive nothing.
brawl_web_fetch_source() {
  local pkg="$1" src="$BRAWL_WEB_DEPS/src" version wanted options
  mkdir -p "$src"
  wanted=$(brawl_web_source_version "$pkg")
  [ -n "$wanted" ] || { echo "web: apt knows no source package $pkg" >&2; exit 1; }
  version="$wanted"
  if [ -f "$src/$pkg.substitute" ] && [ "$(head -1 "$src/$pkg.substitute")" = "$wanted" ]; then
    version=$(sed -n 2p "$src/$pkg.substitute")
  fi
  if [ -f "$(brawl_web_source_dir "$pkg" "$version")/.unpacked" ] || brawl_web_get_source "$pkg" "$version"; then
    echo "$version $(brawl_web_source_dir "$pkg" "$version")"
    return
  fi
  options=$(brawl_web_apt_fallback)
  # shellcheck disable=SC2086
  apt-get $options update -qq >/dev/null
  # shellcheck disable=SC2086
  version=$(brawl_web_source_version "$pkg" $options)
  brawl_web_log "the archive no longer holds the source of $pkg $wanted; using $BRAWL_WEB_FALLBACK_SUITE's $version"
  # shellcheck disable=SC2086
  brawl_web_get_source "$pkg" "$version" $options || {
    cat "$src/$pkg.log" >&2
    echo "web: cannot fetch the Debian source of $pkg" >&2
    exit 1
  }
  printf '%s\n%s\n' "$wanted" "$version" >"$src/$pkg.substitute"
  echo "$version $(brawl_web_source_dir "$pkg" "$version")"
}

# The source folder of package $1 at Debian version $2.
brawl_web_source_dir() { echo "$BRAWL_WEB_DEPS/src/$1-$(brawl_web_upstream "$2")"; }

# A digest of library $1's recipe, the flags every library shares and the compiler.
brawl_web_recipe_digest() {
  { declare -f "brawl_web_build_$(echo "$1" | tr - _)" brawl_web_cmake; echo "$BRAWL_WEB_CFLAGS"; emcc --version | awk 'NR == 1'; } |
    sha256sum | cut -c1-12
}

# Builds every library whose prefix is missing; writes $BRAWL_WEB_DEPS/prefixes.cmake for the build.
brawl_web_deps() {
  local pkg version dir prefix prefixes=() line
  for pkg in "${BRAWL_WEB_LIBRARIES[@]}"; do
    line=$(brawl_web_fetch_source "$pkg")
    version="${line%% *}"
    dir="${line#* }"
    prefix="$BRAWL_WEB_DEPS/$pkg-${version//[:~]/_}-$(brawl_web_recipe_digest "$pkg")"
    if [ ! -f "$prefix/.built" ]; then
      brawl_web_log "building $pkg $version with emcc into $prefix"
      rm -rf "$prefix" "$prefix.work"
      mkdir -p "$prefix.work"
      "brawl_web_build_$(echo "$pkg" | tr - _)" "$dir" "$prefix" "$prefix.work" \
        >"$prefix.work/build.log" 2>&1 || {
        tail -40 "$prefix.work/build.log" >&2
        echo "web: building $pkg failed; the whole log is $prefix.work/build.log" >&2
        exit 1
      }
      echo "$pkg $version" >"$prefix/.built"
      rm -rf "$prefix.work" "$dir"
      # Builds of other versions or recipes are stale now.
      find "$BRAWL_WEB_DEPS" -maxdepth 1 -name "$pkg-[0-9]*" ! -path "$prefix" -exec rm -rf {} +
    fi
    prefixes+=("$prefix")
  done
  printf 'set(BRAWL_WEB_PREFIXES "%s")\n' "$(IFS=';'; echo "${prefixes[*]}")" >"$BRAWL_WEB_DEPS/prefixes.cmake"
}

# The prefix of library $1, built before the one being built now.
brawl_web_prefix_of() {
  local p
  for p in "${prefixes[@]}"; do
    case "$(basename "$p")" in "$1"-[0-9]*) echo "$p"; return ;; esac
  done
  echo "web: $1 must be built first" >&2
  return 1
}

# Every library is optimised and built without threads (the page runs the game on the browser's main
# thread) and without exception catching (none of them throws).
BRAWL_WEB_CFLAGS="-O3"

brawl_web_cmake() {
  local src="$1" work="$2" prefix="$3"; shift 3
  emcmake cmake -S "$src" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS_RELEASE="$BRAWL_WEB_CFLAGS" -DCMAKE_CXX_FLAGS_RELEASE="$BRAWL_WEB_CFLAGS" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$work" --parallel "${BRAWL_WEB_JOBS:-$(nproc)}"
  cmake --install "$work"
}

# Bullet as Debian builds it (single precision, no extras), without its demos.
brawl_web_build_bullet() {
  brawl_web_cmake "$1" "$3" "$2" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF
}

brawl_web_build_recastnavigation() {
  brawl_web_cmake "$1" "$3" "$2" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF
}

# SDL2 with its emscripten video, input and audio back ends; no threads.
brawl_web_build_libsdl2() {
  brawl_web_cmake "$1" "$3" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF
}

# Only the formats the game's clips use: WAVE, and Ogg Vorbis through the bundled stb_vorbis.
brawl_web_build_libsdl2_mixer() {
  local sdl
  sdl=$(brawl_web_prefix_of libsdl2)
  brawl_web_cmake "$1" "$3" "$2" -DCMAKE_PREFIX_PATH="$sdl" -DCMAKE_FIND_ROOT_PATH="$sdl" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

# TrueType outlines only: the font the game ships needs no compression or colour-glyph libraries.
brawl_web_build_freetype() {
  brawl_web_cmake "$1" "$3" "$2" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# SQLite's amalgamation is generated from Debian's source tree (with tclsh), then compiled by emcc.
# Exclusive locking: the page is the only user of its database, and the write-ahead log then keeps its
# index in memory instead of in a shared-memory file the browser's file system cannot map.
brawl_web_build_sqlite3() {
  local src="$1" prefix="$2" work="$3"
  (cd "$work" && "$src/configure" --disable-tcl --disable-readline >/dev/null && make sqlite3.c sqlite3.h >/dev/null)
  mkdir -p "$prefix/include" "$prefix/lib"
  emcc $BRAWL_WEB_CFLAGS -c "$work/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$work/sqlite3.h" "$prefix/include/"
}

# Dear ImGui's core and its SDL back end, as Debian's library has them, against our SDL2.
brawl_web_build_imgui() {
  local src="$1" prefix="$2" work="$3" sdl f
  sdl=$(brawl_web_prefix_of libsdl2)
  mkdir -p "$prefix/include/imgui/backends" "$prefix/lib"
  for f in imgui imgui_draw imgui_tables imgui_widgets imgui_demo backends/imgui_impl_sdl; do
    em++ $BRAWL_WEB_CFLAGS -std=c++17 -c "$src/$f.cpp" -o "$work/$(basename "$f").o" -I"$src" \
      -I"$sdl/include/SDL2" -I"$sdl/include"
  done
  emar rcs "$prefix/lib/libimgui.a" "$work"/*.o
  cp "$src"/*.h "$prefix/include/imgui/"
  cp "$src"/backends/*.h "$prefix/include/imgui/backends/"
}
