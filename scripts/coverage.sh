#!/usr/bin/env bash
# Builds the "coverage" preset, runs the whole test suite in it, and prints the coverage of src/
# by gcovr: one line per file with its lines and branches, then the lines no test reaches.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
cmake --preset coverage >/dev/null
cmake --build --preset coverage -j "${VYR_JOBS:-6}"
# Counts of an earlier run would add up with this one's.
find build/coverage -name '*.gcda' -delete
# Coverage is reported also when tests fail; the script's status is then the tests'.
tests=0
ctest --preset coverage >build/coverage/ctest.log 2>&1 || tests=$?
grep -E 'tests passed|\(Failed\)' build/coverage/ctest.log || true

gcovr --root "$root" --object-directory build/coverage --filter "$root/src/" --gcov-exclude '.*CompilerId.*' \
  --exclude-unreachable-branches --exclude-throw-branches --print-summary --sort-uncovered \
  --txt build/coverage/coverage.txt
cat build/coverage/coverage.txt
exit "$tests"
