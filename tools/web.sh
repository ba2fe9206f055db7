#!/usr/bin/env bash
# Builds the web version of the game into build-web/ (index.html, index.js,
# index.wasm and index.data, the packed assets) and serves it on
# http://127.0.0.1:8000/ until stopped.
#
# Usage: web.sh            build and serve
#        web.sh --build    build only
#        web.sh --test     build, then play it in headless Chromium (tools/web_test.py)
# WEB_BUILD_DIR sets the build folder, WEB_PORT the port.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh" web
build="${WEB_BUILD_DIR:-$root/build-web}"
# emscripten's JavaScript optimiser needs acorn, which Debian keeps in
# /usr/share/nodejs: a node not built by Debian does not look there.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
prefix="$(bash "$root/tools/web_libs.sh")"
emcmake cmake -S "$root" -B "$build/cmake" -DCMAKE_BUILD_TYPE=Release -DTAVRENQUIL_WEB_PREFIX="$prefix" >/dev/null
cmake --build "$build/cmake" -j "${JOBS:-4}"
# The folder holds only what a web server hands out.
for f in index.html index.js index.wasm index.data; do
  cp "$build/cmake/$f" "$build/$f"
done
case "${1:-}" in
  --build) ;;
  # Debian's python3, the one python3-selenium is installed for.
  --test) exec /usr/bin/python3 "$root/tools/web_test.py" --dir "$build" --exe "${BUILD_DIR:-$root/build}/tavrenquil" ;;
  *)
    echo "Serving $build on http://127.0.0.1:${WEB_PORT:-8000}/ (Ctrl-C stops)"
    exec python3 -m http.server "${WEB_PORT:-8000}" --bind 127.0.0.1 --directory "$build"
    ;;
esac
