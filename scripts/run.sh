#!/usr/bin/env bash
# Sets the machine up, builds the module, the platform stand-in and the host, then runs the main
# job: the cable-tray support example, printing each step's status and the support's sections.
# Further arguments go to `vyrhost run` (for example --save model.json, --json, --audit); relative
# paths in them are taken from the folder the script is run in, not the repository's.
# VYR_JOBS limits the parallel build (the machine's processors by default).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/jobs.sh"

bash "$root/scripts/setup.sh"
cmake -S "$root" --preset default >/dev/null
cmake --build "$root/build/default" -j "$VYR_JOBS" --target vyrhost
"$root/build/default/bin/vyrhost" run "$root/examples/cable-tray-support.json" --audit "$@"
