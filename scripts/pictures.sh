#!/usr/bin/env bash
# Regenerates the pictures of the documentation: the drawings of the cable-tray support and of the
# defects model (examples/models/) as SVG, with their PNG renderings by rsvg-convert, in docs/.
# VYR_JOBS limits the parallel build (the machine's processors by default).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/jobs.sh

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$VYR_JOBS" --target vyrhost
for model in cable-tray-support support-defects; do
  build/default/bin/vyrhost draw "examples/models/$model.json" -o "docs/$model.svg"
  rsvg-convert "docs/$model.svg" -o "docs/$model.png"
done
