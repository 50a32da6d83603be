#!/usr/bin/env bash
# `make web`: the game for the browser, in BUILD_DIR (index.html, index.js,
# index.wasm and index.data with the assets and the font; the service worker,
# manifest, icons and shipped pages for offline play). Installs what is
# missing and builds the libraries once, then compiles the game.
# Usage: build.sh BUILD_DIR JOBS
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(realpath -m "$1")
jobs=${2:-3}
# emscripten's optimiser loads Debian's node modules, which the node on PATH does not search.
export NODE_PATH=/usr/share/nodejs

bash "$here/install_deps.sh"
bash "$here/fetch_sources.sh" "$out/deps"
bash "$here/build_deps.sh" "$out/deps" "$jobs"

font=$(fc-match -f '%{file}' 'Comic Neue:bold')
[ -f "$font" ] || { echo "web: the game's font (Comic Neue bold) is not installed" >&2; exit 1; }
python3 "$here/page_shell.py" "$root" "$out/game/shell.html"
python3 "$here/web_assets.py" "$root/assets" "$out/game/assets"
# Built for size (-Os): the site is smaller by a fifth of the wasm with the frames as quick.
emcmake cmake -S "$root/web" -B "$out/game" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DTAXI_WEB_DEPS="$out/deps/prefix" -DTAXI_WEB_FONT="$font" -DTAXI_WEB_SHELL="$out/game/shell.html" \
  -DTAXI_WEB_ASSETS="$out/game/assets" \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$out" >/dev/null
cmake --build "$out/game" -j "$jobs"
python3 "$here/offline_files.py" "$out" "$root"
echo "web: built $out/index.html"
