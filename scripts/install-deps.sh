#!/usr/bin/env bash
# Installs everything Deflect needs to build, test and play, from Debian packages.
# Safe to run again: it does nothing when every package is already there.
set -euo pipefail

packages=(
  build-essential clang cmake pkg-config clang-format
  libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libgbm-dev
  libbullet-dev nlohmann-json3-dev libglm-dev libstb-dev libimgui-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev libfontconfig-dev libunibreak-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev
  # tools: tools/balance_plot.py draws the bot's batch reports
  python3-matplotlib
  # The browser build (scripts/web.sh: apt-get source needs dpkg-dev, the page's font fonttools)
  # and its test in Chromium.
  emscripten dpkg-dev python3 python3-fonttools chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
