#!/usr/bin/env bash
# Builds the "coverage" preset, runs the whole test suite in it, and prints the coverage of src/
# by gcovr: one line per file with its lines and branches, then the lines no test reaches.
# Fails when a test fails or when the coverage of src/ falls below its floor: lines 97 %,
# branches 92 %. VYR_JOBS limits the parallel build and test run (the machine's processors by default).
set -euo pipefail

line_floor=97
branch_floor=92

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/jobs.sh

bash scripts/setup.sh
cmake --preset coverage >/dev/null
cmake --build --preset coverage -j "$VYR_JOBS"
# Counts of an earlier run would add up with this one's.
find build/coverage -name '*.gcda' -delete
# Coverage is reported also when tests fail; the script's status is then the tests'. Left out: the
# case that runs the host as another user, whose counts cannot be written to this build's files
# (the coverage runtime then adds its complaints to the output the case compares).
tests=0
ctest --preset coverage -j "$VYR_JOBS" -E '^HostileInputTest\.FailedSaveLeavesTheExistingFileAsItWas$' \
  >build/coverage/ctest.log 2>&1 || tests=$?
grep -E 'tests passed|\(Failed\)' build/coverage/ctest.log || true

floor=0
gcovr --root "$root" --object-directory build/coverage --filter "$root/src/" --gcov-exclude '.*CompilerId.*' \
  --exclude-unreachable-branches --exclude-throw-branches --sort-uncovered \
  --txt build/coverage/coverage.txt --json-summary build/coverage/summary.json \
  --fail-under-line "$line_floor" --fail-under-branch "$branch_floor" >build/coverage/gcovr.log 2>&1 || floor=$?
cat build/coverage/coverage.txt
python3 - "$line_floor" "$branch_floor" build/coverage/summary.json <<'PYTHON'
import json, sys
line_floor, branch_floor, path = float(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
summary = json.load(open(path))
for name, key, floor in (("lines", "line_percent", line_floor), ("branches", "branch_percent", branch_floor)):
    held = "holds" if summary[key] >= floor else "BELOW THE FLOOR"
    print(f"coverage of src/: {name} {summary[key]:.1f} % (floor {floor:g} %): {held}")
PYTHON
if [ "$floor" -ne 0 ]; then
  cat build/coverage/gcovr.log >&2
  echo "coverage: below the floor (lines $line_floor %, branches $branch_floor %)" >&2
fi
if [ "$tests" -ne 0 ]; then exit "$tests"; fi
exit "$floor"
