#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any are missing.
# Sourced by scripts/play and scripts/test.
set -euo pipefail

BRAWL_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libglew-dev libbullet-dev librecast-dev libglm-dev
  libfreetype-dev fonts-wqy-microhei libstb-dev libsdl2-mixer-dev
  libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libfmt-dev libcli11-dev
  libimgui-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 xvfb
)

brawl_missing_packages() {
  local missing=()
  for p in "${BRAWL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

brawl_install_deps() {
  local missing
  missing=$(brawl_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "These Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    exit 1
  fi
}

# Configures (once) and builds: brawl_build DIR TYPE [cmake options...] into build/DIR.
brawl_build() {
  local dir="build/$1" type="$2"; shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  # BRAWL_TARGETS limits the build (play needs only the game, bench only the benchmarks).
  # shellcheck disable=SC2086
  cmake --build "$dir" --parallel "$(nproc)" ${BRAWL_TARGETS:+--target $BRAWL_TARGETS}
}
