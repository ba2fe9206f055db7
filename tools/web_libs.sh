#!/usr/bin/env bash
# Builds the C libraries the web build links (SDL2, FreeType, HarfBuzz,
# SDL2_ttf) with
# emscripten, from Debian's own source packages of the versions the native
# build uses, into a cache folder that later runs reuse. Debian's emscripten
# ships a frozen ports cache, so its -sUSE_SDL=2 cannot fetch them.
#
# apt-get gets a sources list, package lists and cache of its own (the -o
# options below): the machine's apt configuration and lists stay as they are.
#
# Usage: web_libs.sh   (prints the prefix the libraries were installed into)
# TAVRENQUIL_WEB_CACHE sets the cache folder (default ~/.cache/tavrenquil-web).
set -euo pipefail

cache="${TAVRENQUIL_WEB_CACHE:-$HOME/.cache/tavrenquil-web}"
jobs="${JOBS:-4}"

# The source package and version behind each -dev package the native build uses.
source_of() {
  dpkg-query -W -f='${source:Package}=${source:Version}' "$1"
}
sdl2="$(source_of libsdl2-dev)"
freetype="$(source_of libfreetype-dev)"
harfbuzz="$(source_of libharfbuzz-dev)"
ttf="$(source_of libsdl2-ttf-dev)"
emver="$(dpkg-query -W -f='${Version}' emscripten)"

# One prefix per set of versions, so that a Debian update builds afresh.
key="$(printf '%s\n' "$sdl2" "$freetype" "$harfbuzz" "$ttf" "emscripten=$emver" | sha256sum | cut -c1-12)"
prefix="$cache/prefix-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
cat >"$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")

src="$cache/src-$key"
rm -rf "$src" "$prefix"
mkdir -p "$src" "$prefix"
echo "Fetching Debian sources: $sdl2 $freetype $harfbuzz $ttf" >&2
apt-get -q "${apt_opts[@]}" update >&2
(cd "$src" && apt-get -q "${apt_opts[@]}" source "$sdl2" "$freetype" "$harfbuzz" "$ttf" >&2)

# The folder dpkg-source unpacked a source package into.
unpacked() {
  find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1
}

# Libraries and their CMake packages are found only below the prefix.
cmake_common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)

build() {
  local dir="$1"
  shift
  emcmake cmake -S "$dir" -B "$dir/build-web" "${cmake_common[@]}" "$@" >&2
  cmake --build "$dir/build-web" -j"$jobs" >&2
  cmake --install "$dir/build-web" >&2
}

# Only TrueType outlines are read: no compressed fonts, PNG glyphs or shaping.
build "$(unpacked freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# Shaping as the native SDL_ttf does it (kerning from the fonts' tables), so
# that a page draws text exactly as the native game.
build "$(unpacked harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
  -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
build "$(unpacked libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build "$(unpacked libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON

rm -rf "$src"
touch "$prefix/.complete"
# Libraries of earlier versions are of no more use.
find "$cache" -maxdepth 1 -name 'prefix-*' ! -name "prefix-$key" -exec rm -rf {} +
echo "$prefix"
