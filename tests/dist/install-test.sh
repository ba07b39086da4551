#!/usr/bin/env bash
# Installs the game as a desktop user gets it, twice: `cmake --install` into a scratch prefix,
# and the .deb that CPack makes, unpacked into a scratch root. Both must hold the programs,
# the font, a valid desktop entry and metainfo, the icons and the man pages, and the programs
# must run from there.
# Usage: tests/dist/install-test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

check_tree() {
  local root=$1
  for f in bin/twinslide bin/twinslide-levels share/twinslide/DejaVuSans.ttf \
    share/applications/com.vorn.Twinslide.desktop share/metainfo/com.vorn.Twinslide.metainfo.xml \
    share/man/man6/twinslide.6 share/man/man1/twinslide-levels.1; do
    [ -f "$root/$f" ] || fail "$root: $f is missing"
  done
  for size in 16 24 32 48 64 128; do
    local icon="$root/share/icons/hicolor/${size}x${size}/apps/twinslide.png"
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon: not a ${size}px PNG"
  done
  desktop-file-validate "$root/share/applications/com.vorn.Twinslide.desktop"
  appstream-util validate-relax --nonet "$root/share/metainfo/com.vorn.Twinslide.metainfo.xml" >/dev/null
  grep -qF 'data\-dir' "$root/share/man/man6/twinslide.6" || fail "the game's man page has no flags"
  grep -q 'solve' "$root/share/man/man1/twinslide-levels.1" || fail "the tool's man page has no commands"

  # The programs run from where they were put, the game with the font beside its bin/.
  export ASAN_OPTIONS=detect_leaks=0
  "$root/bin/twinslide" --help | grep -q -- '--data-dir' || fail "$root: twinslide --help"
  "$root/bin/twinslide-levels" solve "$source/assets/levels.json" --level 0 | grep -q '^level 0: winnable' ||
    fail "$root: twinslide-levels solve"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$root/bin/twinslide" --data-dir "$scratch/data" --frames 5 >/dev/null 2>&1 ||
    fail "$root: the installed game does not run"
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_tree "$scratch/prefix"

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/twinslide_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libsqlite3-0 \
  libfmt9 fonts-dejavu-core; do
  [[ ", $depends," == *", $p,"* ]] || fail "$deb does not depend on $p ($depends)"
done
dpkg-deb -x "$deb" "$scratch/root"
check_tree "$scratch/root/usr"
echo "installed and packaged: $(basename "$deb"), depends: $depends"
