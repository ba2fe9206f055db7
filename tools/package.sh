#!/usr/bin/env bash
# Builds the game's Debian package and checks it as Debian would: the
# program built and installed into /usr, packed by CPack, then lintian, the
# menu entry and the AppStream metadata checked.
# Usage: tools/package.sh   (the .deb lands in $PACKAGE_DIR, ./build-package
# unless set; its path is the last line printed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh" package
build="${PACKAGE_DIR:-$root/build-package}"
jobs="${JOBS:-$(nproc)}"

# A game's program goes to /usr/games in Debian; its assets stay in
# /usr/share/tavrenquil, found from there, with the fonts linked to Debian's
# own. Debian's hardening flags (stack protector, fortified calls, read-only
# relocations bound at start) come on top of the build type's; they name
# source paths from the repository's root.
cd "$root"
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRENQUIL_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DTAVRENQUIL_SYSTEM_FONTS=ON \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$(DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null
rm -f "$build"/tavrenquil_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/tavrenquil_*.deb)
deb="${debs[0]}"

desktop-file-validate "$build"/packaging/*.desktop
appstreamcli validate --no-net --pedantic "$build"/packaging/*.metainfo.xml >/dev/null
# Warnings and notes are shown; an error fails the package.
lintian --fail-on error --tag-display-limit 0 "$deb" >&2
echo "$deb"
