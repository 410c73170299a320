#!/usr/bin/env bash
# Sets the machine up, then configures, builds and runs the whole test suite in one preset
# ("default" unless named: "asan" is the AddressSanitizer and UndefinedBehaviorSanitizer build).
# VYR_JOBS limits the parallel build (the machine's processors by default).
set -euo pipefail

preset="${1:-default}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "${VYR_JOBS:-$(nproc)}"
ctest --preset "$preset"
