#!/usr/bin/env bash
# Builds the game and plays every level of every pack in one headless run
# (tools/soak.py): each level won with one wrong guess first, the results
# file checked, the resident size after the last level held against that
# after the first thousand. Arguments go to soak.py (--levels N, --keep, ...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh" game
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target tavrenquil
exec python3 "$root/tools/soak.py" --exe "$build/tavrenquil" "$@"
