#!/usr/bin/env bash
# Builds the release preset and runs every benchmark against its baseline. Prints one line per
# ratio, "ratio NAME VALUE goal <= GOAL" (or "no goal"), then the figures of the scale run, then how far the
# ratio of single repetitions strayed ("spread NAME MIN MAX REPETITIONS") and the times behind
# each ratio ("time NAME S ns against B ns"). Goals are reported, not enforced: the exit status
# tells only whether everything built and ran.
#
#   bash bench/run.sh            full run (5 repetitions of every pair, 100,000 supports per half;
#                                the host on 10,000 and 100,000 supports)
#   bash bench/run.sh --smoke    short budget, for the continuous-integration job (the host on 500
#                                and 5,000 supports)
#
# VYR_BENCH_BUILD_DIR chooses the build folder (build/release by default), VYR_JOBS the parallel
# build (all processors by default). Google Benchmark's tables go to bench.log in the build folder.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

smoke=0
for argument in "$@"; do
  case "$argument" in
    --smoke) smoke=1 ;;
    *) echo "usage: bench/run.sh [--smoke]" >&2; exit 2 ;;
  esac
done

build="${VYR_BENCH_BUILD_DIR:-build/release}"
source scripts/jobs.sh && jobs="$VYR_JOBS"

cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j "$jobs" --target vyr_bench vyr_bench_load vyr_bench_host >/dev/null

if [ "$smoke" = 1 ]; then
  benchmark_flags=(--benchmark_repetitions=1 --benchmark_min_time=0.01)
  scale_flags=(--scale=2000 --scale-runs=2)
  host_flags=(--supports=500,5000)
else
  benchmark_flags=(--benchmark_repetitions=5 --benchmark_min_time=0.5)
  scale_flags=(--scale=100000 --scale-runs=5)
  host_flags=(--supports=10000,100000)
fi

log="$build/bench.log"
results="$(mktemp)"
trap 'rm -f "$results"' EXIT

"$build/bin/vyr_bench" "${benchmark_flags[@]}" >>"$results" 2>"$log"
"$build/bin/vyr_bench_load" "${benchmark_flags[@]}" >>"$results" 2>>"$log"
"$build/bin/vyr_bench" "${scale_flags[@]}" >>"$results" 2>>"$log"
"$build/bin/vyr_bench_host" "${host_flags[@]}" >>"$results" 2>>"$log"

grep '^ratio ' "$results"
grep '^dominant ' "$results" || true
grep '^cost ' "$results" || true
grep '^scale ' "$results"
grep '^host ' "$results"
grep '^spread ' "$results"
grep '^time ' "$results"
echo "benchmark tables: $log" >&2
