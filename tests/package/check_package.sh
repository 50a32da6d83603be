#!/usr/bin/env bash
# The game as a parent gets it, checked from a build folder:
#   - installed into a staging folder (DESTDIR), it runs headless from another
#     working folder with TINYTAXI_ASSETS unset, naming the installed assets;
#     every scene loads, and a screenshot draws its texts with the font
#     fontconfig finds;
#   - an executable built for installing never falls back to the source tree;
#   - the desktop entry and the metainfo validate; the icon is in the theme;
#   - the .deb made by CPack holds exactly the staged files, runs when unpacked
#     anywhere else, depends on runtime packages only, and stays small.
# With --release (CI's Release build): the installed game also plays a whole
# journey by itself, and lintian must report no error.
#
#   bash tests/package/check_package.sh BUILD_DIR [--release]
set -euo pipefail

build=$(cd "${1:?usage: check_package.sh BUILD_DIR [--release]}" && pwd)
release=false
[ "${2:-}" = "--release" ] && release=true
app_id=localhost.tinytaxi.game
bindir=$(sed -n 's/^TAXI_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
bindir=${bindir:-bin}
max_deb_bytes=$((5 * 1024 * 1024))
max_installed_kib=$((10 * 1024))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
work=$(cd "$work" && pwd -P)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
need() { command -v "$1" >/dev/null || { echo "FAIL: $1 is not installed (bash tools/install_deps.sh)" >&2; exit 1; }; }
for tool in desktop-file-validate appstreamcli dpkg-deb cpack readelf; do need "$tool"; done
$release && need lintian

# Runs the game's executable with TINYTAXI_ASSETS unset, from a folder that is
# neither the build nor the install; stdout and stderr in $work/out.
run_game() {
  local exe=$1
  shift
  mkdir -p "$work/elsewhere"
  (cd "$work/elsewhere" && env -u TINYTAXI_ASSETS HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
    SDL_AUDIODRIVER=dummy "$exe" "$@") >"$work/out" 2>&1
}

# The headless run, the checker and a screenshot of a scene with texts, all
# with the assets of the install whose root is $1.
check_installed_game() {
  local root=$1 what=$2
  local exe=$root/usr/$bindir/taxi assets=$root/usr/share/tinytaxi/assets
  if ! run_game "$exe" --headless --seconds 2; then
    fail "$what: the headless run failed: $(cat "$work/out")"
  fi
  grep -qxF "taxi: assets from $assets (installed)" "$work/out" ||
    fail "$what: the log does not name the installed assets folder $assets: $(head -3 "$work/out")"
  grep -q '\[engine error\]' "$work/out" && fail "$what: engine errors in the headless run: $(grep -m3 'engine error' "$work/out")"
  run_game "$exe" --check || fail "$what: taxi --check failed: $(cat "$work/out")"
  grep -q 'scenes are sound' "$work/out" || fail "$what: taxi --check did not pass every scene: $(cat "$work/out")"
  run_game "$exe" --screenshot "$work/shot.png" --scene CarSelection --seconds 1 ||
    fail "$what: the screenshot failed: $(cat "$work/out")"
  [ -s "$work/shot.png" ] || fail "$what: the screenshot wrote no picture"
  grep -qE 'no font file|font file .* could not be opened' "$work/out" &&
    fail "$what: a font problem while drawing texts: $(grep -i -m3 font "$work/out")"
  rm -f "$work/shot.png"
}

# 1. Staged install, as `make install` would do it for a distribution.
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr --strip >/dev/null
for f in usr/$bindir/taxi \
  usr/share/tinytaxi/assets/project.json \
  usr/share/applications/$app_id.desktop \
  usr/share/metainfo/$app_id.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/tinytaxi.svg \
  usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256,512x512}/apps/tinytaxi.png \
  usr/share/man/man6/taxi.6.gz \
  usr/share/doc/tinytaxi/copyright usr/share/doc/tinytaxi/changelog.gz; do
  [ -s "$stage/$f" ] || fail "the install lacks $f"
done
[ -x "$stage/usr/$bindir/taxi" ] || { echo "FAIL: no installed executable" >&2; exit 1; }
readelf -S --wide "$stage/usr/$bindir/taxi" >"$work/sections"
grep -q '\.symtab' "$work/sections" && fail "the installed executable is not stripped"
[ "$(head -c 8 "$stage/usr/share/icons/hicolor/48x48/apps/tinytaxi.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "the 48 px icon is not a PNG"
check_installed_game "$stage" "staged install"

# 2. The desktop entry names the installed executable and icon; both files validate.
desktop=$stage/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
grep -qx 'Exec=taxi' "$desktop" || fail "the desktop entry does not start taxi"
grep -qx 'Terminal=false' "$desktop" || fail "the desktop entry asks for a terminal"
grep -qx 'Categories=Game;KidsGame;' "$desktop" || fail "the desktop entry's categories are not Game;KidsGame"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -s "$stage/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the desktop entry's icon '$icon' is not installed"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$app_id.metainfo.xml" >"$work/out" 2>&1 ||
  fail "appstreamcli rejects the metainfo: $(cat "$work/out")"
grep -q '<screenshot' "$stage/usr/share/metainfo/$app_id.metainfo.xml" &&
  fail "the metainfo lists screenshots, but there is no host for them"

# 3. Relocated: the same files moved elsewhere still find their assets. An
# executable built for installing never uses the source tree's assets.
mkdir -p "$work/moved"
mv "$stage/usr" "$work/moved/usr"
check_installed_game "$work/moved" "moved install"
if grep -q '^TAXI_INSTALL_BUILD:BOOL=ON' "$build/CMakeCache.txt"; then
  mv "$work/moved/usr/share/tinytaxi/assets" "$work/assets-away"
  if run_game "$work/moved/usr/$bindir/taxi" --headless --frames 1; then
    fail "without its installed assets the game ran anyway: $(head -3 "$work/out")"
  fi
  grep -qF "$work/moved/usr/share/tinytaxi/assets/project.json" "$work/out" ||
    fail "without its installed assets the error does not name the expected folder: $(cat "$work/out")"
  grep -q 'source tree' "$work/out" && fail "an install build fell back to the source tree's assets"
  mv "$work/assets-away" "$work/moved/usr/share/tinytaxi/assets"
fi
if $release; then
  run_game "$work/moved/usr/$bindir/taxi" --autoplay --headless --car 3 ||
    fail "the installed game did not play the whole journey: $(tail -5 "$work/out")"
  grep -q '^autoplay finished: .* 0 engine error(s)$' "$work/out" ||
    fail "the installed game's journey did not finish cleanly: $(tail -3 "$work/out")"
fi

# 4. The Debian package of this build.
rm -f "$build"/tinytaxi_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
deb=$(ls "$build"/tinytaxi_*.deb)
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tinytaxi ] || fail "package name: $(field Package)"
[ "$(field Maintainer)" = "Tiny Taxi developers <tinytaxi@tinytaxi.localhost>" ] || fail "maintainer: $(field Maintainer)"
[ "$(field Section)" = games ] || fail "section: $(field Section)"
depends=$(field Depends)
# Package names alone, one a line, from a Depends or Recommends field.
names() { sed 's/ ([^)]*)//g; s/ *| */\n/g; s/, */\n/g' <<<"$1"; }
for dep in fonts-comic-neue libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 \
  libfontconfig1 libstdc++6 libc6; do
  names "$depends" | grep -qxF "$dep" || fail "the package does not depend on $dep: $depends"
done
names "$depends" | grep -q -- '-dev$' && fail "the package depends on a -dev package: $depends"
names "$(field Recommends)" | grep -qxF xdg-utils || fail "the package does not recommend xdg-utils"
deb_bytes=$(stat -c %s "$deb")
installed_kib=$(field Installed-Size)
[ "$deb_bytes" -le "$max_deb_bytes" ] || fail "the .deb is $deb_bytes bytes, over $max_deb_bytes"
[ "$installed_kib" -le "$max_installed_kib" ] || fail "installed size $installed_kib KiB, over $max_installed_kib"
diff <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort) \
  <(cd "$work/moved" && find . -type f -printf '%P\n' | sort) >"$work/diff" ||
  fail "the package's files differ from the staged install: $(head -10 "$work/diff")"
dpkg-deb -c "$deb" | awk '$2 != "root/root" {print; exit 1}' >/dev/null || fail "files in the package not owned by root"
mkdir -p "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
check_installed_game "$work/unpacked" "unpacked package"
echo "package: $(basename "$deb"), $deb_bytes bytes, installed size $installed_kib KiB"
echo "depends: $depends"

if $release; then
  lintian --fail-on error --display-level '>=warning' "$deb" >"$work/lintian" 2>&1 ||
    fail "lintian reports errors: $(cat "$work/lintian")"
  echo "lintian: $(grep -c '^E:' "$work/lintian" || true) error(s), $(grep -c '^W:' "$work/lintian" || true) warning(s)"
  grep '^W:' "$work/lintian" || true
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package checks passed"
