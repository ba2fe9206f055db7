#!/usr/bin/env bash
# Lays out every C++ file of the tree as .clang-format says.
# Usage: format.sh           rewrite the files in place
#        format.sh --check   change nothing; name each file that differs and fail (CI)
set -euo pipefail
cd "$(dirname "$0")/.."
files=()
while IFS= read -r f; do
  [ -f "$f" ] && files+=("$f")
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | sort -u)
[ ${#files[@]} -eq 0 ] && exit 0
case "${1:-}" in
  "") clang-format -i "${files[@]}" ;;
  --check)
    if ! clang-format --dry-run --Werror "${files[@]}" 2>/dev/null; then
      echo "These files are not laid out as .clang-format says (run bash tools/format.sh):" >&2
      for f in "${files[@]}"; do
        clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "  $f" >&2
      done
      exit 1
    fi
    ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
