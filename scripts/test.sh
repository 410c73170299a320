#!/usr/bin/env bash
# Sets the machine up, then configures, builds and runs the whole test suite in one preset
# ("default" unless named: "asan" is the AddressSanitizer and UndefinedBehaviorSanitizer build,
# "clang" the build with clang, "release-tests" the optimised build). Further arguments go to ctest
# (for example -L install, -R Export). VYR_JOBS limits the parallel build and test run (the
# machine's processors by default).
set -euo pipefail

preset="${1:-default}"
shift || true
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/jobs.sh

bash scripts/setup.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$VYR_JOBS"
ctest --preset "$preset" -j "$VYR_JOBS" "$@"
