#!/usr/bin/env bash
# Makes sure the Debian packages the game and its tests need are installed.
# Usage: deps.sh [game|test|ci|fuzz|perf|package|server|web]
set -euo pipefail

# libcurl and SDL_mixer are opened at run time, not linked; their -dev
# packages bring the runtime libraries (libcurl4, libsdl2-mixer-2.0-0).
game_pkgs=(cmake g++ make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libcurl4-openssl-dev libdeflate-dev ca-certificates nlohmann-json3-dev python3)
# The window's test on a real display runs on a virtual one (Xvfb).
test_pkgs=(googletest libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev xvfb)
# CI also checks the layout and rebuilds the content from Debian's word lists.
ci_pkgs=(clang-format scowl)
fuzz_pkgs=(clang libclang-rt-14-dev)
# tools/idle_cpu.sh runs the window on a virtual display and types into it;
# tools/compare_window_shots.sh captures and compares windows;
# tools/frame_instructions.sh counts single frames under callgrind (its
# header lets bench_save_frames mark the frames) and adds them up with bc.
perf_pkgs=(xvfb xdotool imagemagick valgrind bc)
# tools/package.sh builds and checks the Debian package, and
# tools/package_test.sh installs it into a fresh Debian root.
package_pkgs=(dpkg-dev fakeroot file lintian desktop-file-utils appstream debootstrap)
# The statistics server in production, and its tests and load and kill
# tests: PostgreSQL, its driver for Debian's python3, gunicorn.
server_pkgs=(postgresql python3-psycopg2 gunicorn)
# tools/web.sh: emscripten (its optimiser needs node-acorn), dpkg-dev to unpack
# Debian's sources of SDL2, FreeType, HarfBuzz and SDL2_ttf, and a browser
# with its driver for the browser test (tools/web_figures.py also needs perf).
web_pkgs=(emscripten node-acorn dpkg-dev libfreetype-dev libharfbuzz-dev chromium chromium-driver python3-selenium)

want=("${game_pkgs[@]}")
case "${1:-game}" in
  test) want+=("${test_pkgs[@]}") ;;
  ci) want+=("${test_pkgs[@]}" "${ci_pkgs[@]}" "${server_pkgs[@]}") ;;
  fuzz) want+=("${test_pkgs[@]}" "${fuzz_pkgs[@]}") ;;
  perf) want+=("${perf_pkgs[@]}") ;;
  package) want+=("${package_pkgs[@]}") ;;
  server) want+=("${server_pkgs[@]}") ;;
  web) want+=("${web_pkgs[@]}") ;;
esac

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "These Debian packages are missing. Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
