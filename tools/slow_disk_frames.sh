#!/usr/bin/env bash
# The frames of played levels at 1080x2340 while every fsync takes 50 ms
# (or SLOW_FSYNC_MS): bench_save_frames under the LD_PRELOAD shim of
# bench/slow_fsync.c, with the saves on the file writer's thread and, side
# by side, written in the frame.
# Usage: tools/slow_disk_frames.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
bench="$build/bench_save_frames"
[ -x "$bench" ] || { echo "no benchmark at $bench: build with -DTAVRENQUIL_TESTS=ON first" >&2; exit 1; }
shim="$build/slow_fsync.so"
if [ ! -e "$shim" ] || [ "$root/bench/slow_fsync.c" -nt "$shim" ]; then
  cc -O2 -shared -fPIC -o "$shim" "$root/bench/slow_fsync.c" -ldl
fi
echo "every fsync takes ${SLOW_FSYNC_MS:-50} ms more:"
shift $(($# > 0 ? 1 : 0))
SDL_AUDIODRIVER=dummy LD_PRELOAD="$shim" "$bench" "$@" 2>&1 | grep -E '^BM_'
