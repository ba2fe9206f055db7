#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for a while
# on its seed corpus. Usage: tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# (default 180 seconds, every target). New inputs go to build-fuzz/corpus/,
# crashes to build-fuzz/crashes/ (FUZZ_BUILD_DIR builds elsewhere); the
# seeds in fuzz/corpus/ stay as they are.
# Minimise a crash with: build-fuzz/fuzz/fuzz_NAME -minimize_crash=1 CRASH
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh" fuzz
seconds="${1:-180}"
shift || true
# Its own variable: BUILD_DIR names the gcc build that CI makes first.
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVRENQUIL_TESTS=OFF -DTAVRENQUIL_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$root"/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
mkdir -p "$build/crashes"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# The targets that write a data folder run many times faster in memory than
# with every atomic write flushed to a disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=0
for target in "${targets[@]}"; do
  work="$build/corpus/$target"
  mkdir -p "$work"
  echo "== $target ($seconds s)"
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 \
      "$work" "$root/fuzz/corpus/$target" 2>"$build/$target.log"; then
    echo "FAILED: $target (log: $build/$target.log)"
    tail -n 40 "$build/$target.log"
    failed=1
  else
    grep -E 'stat::number_of_executed_units|Done ' "$build/$target.log" | tail -n 2
  fi
done
exit $failed
