#!/usr/bin/env bash
# Fetches the Debian sources of the libraries the browser build compiles
# itself (emscripten ships none of them). Uses a private apt sources file and
# state folder, so the machine's own apt set-up is left as it is.
# Usage: fetch_sources.sh DEPS_DIR   (sources land in DEPS_DIR/src/<package>)
set -euo pipefail

deps_dir=$(realpath -m "$1")
apt_dir="$deps_dir/apt"
src_dir="$deps_dir/src"
mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$src_dir"

# The same suites as the machine's binary packages, as source entries.
cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST

apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=/nonexistent"
  -o "Dir::State=$apt_dir/state"
  -o "Dir::State::status=/var/lib/dpkg/status"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root"
)

packages=(libsdl2 libsdl2-image libsdl2-ttf freetype libsdl2-mixer box2d sqlite3 libogg libvorbis)
need=()
for p in "${packages[@]}"; do [ -e "$src_dir/$p/.fetched" ] || need+=("$p"); done
[ ${#need[@]} -eq 0 ] && exit 0

[ -e "$apt_dir/state/lists/.updated" ] || { apt-get "${apt_opts[@]}" update -q; touch "$apt_dir/state/lists/.updated"; }
for p in "${need[@]}"; do
  work="$src_dir/.fetch-$p"
  rm -rf "$work" "$src_dir/$p"
  mkdir -p "$work"
  (cd "$work" && apt-get "${apt_opts[@]}" source -q --download-only "$p" >/dev/null)
  (cd "$work" && dpkg-source --no-check -x ./*.dsc unpacked >/dev/null)
  mv "$work/unpacked" "$src_dir/$p"
  rm -rf "$work"
  touch "$src_dir/$p/.fetched"
  echo "fetched $p"
done
