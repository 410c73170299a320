#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need beyond a fresh machine, and only those
# that are missing: the package lists are refreshed once, and only when something must be installed.
set -euo pipefail

packages=(
  cmake g++ make binutils
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev libexpat1-dev
  # The host's quick reading of large files (rapidjson's reader).
  rapidjson-dev
  # The host's flat hash tables for its big indexes (Abseil).
  libabsl-dev
  gcovr clang-14 libclang-rt-14-dev clang-format-14
  valgrind
  python3-jsonschema pkgconf
  # The host's STEP export (OpenCASCADE; its CMake package also wants the visualisation targets and
  # TBB), and the drawing tests: rsvg-convert renders the pictures, libpng reads them, in DejaVu.
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev libocct-ocaf-dev
  libocct-data-exchange-dev libocct-visualization-dev libtbb-dev
  librsvg2-bin libpng-dev fonts-dejavu-core
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg -s "$package" >/dev/null 2>&1; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
run_as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: missing packages ${missing[*]}; run this script as root or install them" >&2
    exit 1
  fi
  run_as_root=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${run_as_root[@]}" apt-get update
"${run_as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
