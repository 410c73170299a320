#!/usr/bin/env bash
# Sets the machine up, builds the module, the platform stand-in and the host, then runs the main
# job: the cable-tray support example, printing each step's status and the support's sections.
# Further arguments go to `vyrhost run` (for example --save model.json, --json, --audit); relative
# paths in them are taken from the folder the script is run in, not the repository's.
# `--preset NAME` first builds and runs that preset instead of `default` (`--preset install` or
# `--preset release` for the optimised host).
# VYR_JOBS limits the parallel build (the machine's processors by default).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/jobs.sh"

preset=default
if [ "${1:-}" = --preset ]; then
  [ $# -ge 2 ] || { echo "usage: scripts/run.sh [--preset NAME] [vyrhost run options]" >&2; exit 2; }
  preset="$2"
  shift 2
fi

bash "$root/scripts/setup.sh"
cmake -S "$root" --preset "$preset" >/dev/null
# Every preset builds into build/NAME.
cmake --build "$root/build/$preset" -j "$VYR_JOBS" --target vyrhost
"$root/build/$preset/bin/vyrhost" run "$root/examples/cable-tray-support.json" --audit "$@"
