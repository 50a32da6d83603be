#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run, test and package,
# or the packages named on the command line (tools/web/install_deps.sh).
# Idempotent: does nothing when every package is already present.
set -euo pipefail

packages=("$@")
[ ${#packages[@]} -gt 0 ] || packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev libx11-dev
  libbox2d-dev libtweeny-dev nlohmann-json3-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libfmt-dev
  fonts-comic-neue fontconfig libfontconfig-dev
  python3
  # The page's sounds as Ogg Vorbis (tools/web/web_assets.py and its test)
  sox libsox-fmt-base
  # make fuzz: clang's libFuzzer lives in libclang-rt-14-dev, which clang only recommends
  clang libclang-rt-14-dev
  # The window tests: a virtual X display, with and without a window manager,
  # and keys sent to the window.
  xvfb openbox xdotool
  # make package and its checks: the icon's sizes, the package, its validators
  librsvg2-bin dpkg-dev desktop-file-utils appstream lintian
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
