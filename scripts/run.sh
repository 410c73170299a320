#!/usr/bin/env bash
# Sets the machine up, builds the module, the platform stand-in and the host, then runs the main
# job: the cable-tray support example, printing each step's status and the support's sections.
# Further arguments go to `vyrhost run` (for example --save model.json, --json, --audit).
# VYR_JOBS limits the parallel build (the machine's processors by default).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/jobs.sh

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$VYR_JOBS" --target vyrhost
build/default/bin/vyrhost run examples/cable-tray-support.json --audit "$@"
