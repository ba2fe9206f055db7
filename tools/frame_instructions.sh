#!/usr/bin/env bash
# The instructions of single frames of played levels at 1080x2340, counted
# by callgrind one frame at a time: which frames are dear, and what each
# costs, steadier than their wall time on a shared machine. FIRST and LAST
# number the frames as TAVRENQUIL_SLOW_FRAME_MS lists them (within a
# level; in NextToTheNextLevel, from the tap on NEXT, the first 1); every
# level or round the benchmark plays gives its own rows.
# Usage: tools/frame_instructions.sh BENCHMARK FIRST LAST [BUILD_DIR]
#   BENCHMARK: a filter of bench_save_frames' benchmarks (OnTheWriter,
#   OneAfterAnother, NextToTheNextLevel). Each frame's callgrind file stays
#   in the folder named at the end: callgrind_annotate FILE shows where its
#   instructions went.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -ge 3 ] || { sed -n '2,13p' "$0" >&2; exit 2; }
filter="$1" first="$2" last="$3"
build="${4:-$root/build}"
bench="$build/bench_save_frames"
[ -x "$bench" ] || { echo "no benchmark at $bench: build with -DTAVRENQUIL_TESTS=ON first" >&2; exit 1; }
bash "$root/tools/deps.sh" perf
out="$(mktemp -d)"
TAVRENQUIL_CALLGRIND_FRAMES="$first-$last" SDL_AUDIODRIVER=dummy \
  valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/frame.out" \
  "$bench" --benchmark_filter="$filter" >/dev/null 2>"$out/valgrind.log" ||
  { tail -5 "$out/valgrind.log" >&2; exit 1; }
# One file a dump, numbered in the order they were made.
found=0
for file in $(ls "$out"/frame.out.* 2>/dev/null | awk -F. '{print $NF, $0}' | sort -n | cut -d' ' -f2); do
  name="$(sed -n 's/^desc: Trigger: Client Request: //p' "$file" | head -1)"
  total="$(sed -n 's/^summary: //p' "$file" | head -1)"
  [ -n "$name" ] && [ -n "$total" ] || continue
  printf '%-10s %8.1f M instructions   %s\n' "$name" "$(echo "$total / 1000000" | bc -l)" "$(basename "$file")"
  found=1
done
[ "$found" = 1 ] || {
  echo "no frame was counted: are frames $first to $last played by $filter, and was the benchmark built with valgrind's header (tools/deps.sh perf)?" >&2
  exit 1
}
echo "callgrind files in $out"
