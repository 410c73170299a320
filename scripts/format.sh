#!/usr/bin/env bash
# Formats the project's C++ sources (every .cpp and .h that git tracks) with clang-format-14 and the
# checked-in .clang-format.
#   bash scripts/format.sh           reformats them in place
#   bash scripts/format.sh --check   changes nothing: lists each file whose format differs, with the
#                                    first lines of the difference, and fails if there is any
set -euo pipefail

check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
formatter=clang-format-14
bash scripts/setup.sh

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "$check" = 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 20 "$formatter" -i --style=file
  echo "format: ${#files[@]} files formatted"
  exit 0
fi

# clang-format's dry run names every place that differs; many files per call, one call at a time
# (calls in parallel would interleave their lines).
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 25 "$formatter" --style=file --dry-run 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
for file in "${unformatted[@]}"; do
  echo "format: $file differs from .clang-format:"
  "$formatter" --style=file "$file" | diff -u "$file" - | sed -n '3,14p' || true
done
if [ "${#unformatted[@]}" -ne 0 ]; then
  echo "format: ${#unformatted[@]} of ${#files[@]} files differ; bash scripts/format.sh reformats them" >&2
  exit 1
fi
echo "format: all ${#files[@]} files formatted"
