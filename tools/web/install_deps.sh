#!/usr/bin/env bash
# Installs the Debian packages the browser build and its test need: the
# emscripten compiler (with the node modules its optimiser loads), the fmt
# headers, tclsh for SQLite's single-file source, rsvg-convert for the home
# screen's icons, brotli and gzip for the precompressed copies beside the
# site's files, sox for the page's sounds as Ogg Vorbis, and chromium and
# ImageMagick's compare for the test.
# Idempotent: does nothing when every package is already present.
set -euo pipefail

exec bash "$(dirname "${BASH_SOURCE[0]}")/../install_deps.sh" \
  emscripten node-acorn libfmt-dev \
  cmake make tcl dpkg-dev xz-utils \
  librsvg2-bin brotli gzip sox libsox-fmt-base chromium python3 python3-websocket imagemagick \
  fonts-comic-neue fontconfig
