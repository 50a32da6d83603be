#!/usr/bin/env bash
# Installs the Debian packages the browser build and its test need: the
# emscripten compiler (with the node modules its optimiser loads), the fmt
# headers, tclsh for SQLite's single-file source, and chromium for the test.
# Idempotent: does nothing when every package is already present.
set -euo pipefail

packages=(
  emscripten node-acorn libfmt-dev
  cmake make tcl dpkg-dev xz-utils
  chromium python3 python3-websocket
  fonts-comic-neue fontconfig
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
