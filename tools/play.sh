#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh" game
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRENQUIL_TESTS=OFF >/dev/null
cmake --build "$build" --target tavrenquil -j "$(nproc)"
exec "$build/tavrenquil" "$@"
