#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs each of them, all at once, for the
# given number of seconds (20 by default), starting from the seed corpus of fuzz/corpus/<target>.
# What a run discovers goes to build/fuzz/corpus/<target>, never into the repository; a finding
# stops its target, keeps the input as build/fuzz/findings/<target>/crash-* and fails the script.
# VYR_JOBS limits the parallel build (the machine's processors by default).
set -euo pipefail

seconds="${1:-20}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/jobs.sh

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
targets=()
for corpus in fuzz/corpus/*/; do
  targets+=("fuzz_$(basename "$corpus")")
done
cmake --build --preset fuzz -j "$VYR_JOBS" --target "${targets[@]}"

# The sanitizers' runtime is shared by the module, the platform and the target.
export LD_LIBRARY_PATH="$(clang++-14 -print-resource-dir)/lib/linux${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
export ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

pids=()
for target in "${targets[@]}"; do
  name="${target#fuzz_}"
  work="build/fuzz/corpus/$name"
  findings="build/fuzz/findings/$name"
  mkdir -p "$work" "$findings"
  "build/fuzz/bin/$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
    "$work" "fuzz/corpus/$name" >"build/fuzz/$name.log" 2>&1 &
  pids+=("$!")
done

failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  name="${target#fuzz_}"
  if wait "${pids[$i]}"; then status="no finding"; else status="FINDING"; failed=1; fi
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$name.log" | grep -o '[0-9]*$' || true)"
  coverage="$(grep -o 'cov: [0-9]*' "build/fuzz/$name.log" | tail -1 || true)"
  echo "fuzz $target: ${runs:-?} runs in ${seconds}s, ${coverage:-cov: ?}, $status"
  if [ "$status" = "FINDING" ]; then tail -40 "build/fuzz/$name.log"; fi
done
exit "$failed"
