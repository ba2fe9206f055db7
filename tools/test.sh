#!/usr/bin/env bash
# Builds the game, its tests and benchmarks, and runs every test.
# SANITIZE=ON builds with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh" test
sanitize="${SANITIZE:-OFF}"
if [ "$sanitize" = "ON" ]; then
  build="${BUILD_DIR:-$root/build-asan}"
  type=Debug
else
  build="${BUILD_DIR:-$root/build}"
  type=RelWithDebInfo
fi
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=$type \
  -DTAVRENQUIL_TESTS=ON -DTAVRENQUIL_WERROR=$werror -DTAVRENQUIL_SANITIZE=$sanitize >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
