#!/usr/bin/env bash
# Builds the release preset and runs every benchmark against its baseline. Prints one line per
# ratio, "ratio NAME VALUE goal <= GOAL" (or "no goal"), then the figures of the scale run, then how far the
# ratio of single repetitions strayed ("spread NAME MIN MAX REPETITIONS") and the times behind
# each ratio ("time NAME S ns against B ns"). Goals are reported, not enforced: the exit status
# tells only whether everything built and ran.
#
#   bash bench/run.sh            full run (5 repetitions of every pair, 10,000 and 100,000 supports
#                                per half; the host on 10,000 and 100,000 supports, three rounds)
#   bash bench/run.sh --smoke    short budget, for the continuous-integration job (the host on 500
#                                and 5,000 supports, one round)
#   bash bench/run.sh --callgrind
#                                also counts instructions under callgrind where the processor's
#                                counter cannot (perf_event_open): the addition's per extra port,
#                                and the scale run's module half against its direct half
#
# Instruction rows: "ratio add_section_growth_instructions N goal <= 600" (the most instructions
# per extra port over 100, 1,000 and 4,000 other ports, each count's own in "cost" lines),
# "ratio add_section_growth_instructions_spread" (the most over the least) and "ratio
# scale_instructions" (10,000 supports); without a counter and without --callgrind they say
# "not measured".
#
# VYR_BENCH_BUILD_DIR chooses the build folder (build/release by default), VYR_JOBS the parallel
# build (all processors by default). Google Benchmark's tables go to bench.log in the build folder.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

smoke=0
callgrind=0
for argument in "$@"; do
  case "$argument" in
    --smoke) smoke=1 ;;
    --callgrind) callgrind=1 ;;
    *) echo "usage: bench/run.sh [--smoke] [--callgrind]" >&2; exit 2 ;;
  esac
done

build="${VYR_BENCH_BUILD_DIR:-build/release}"
source scripts/jobs.sh && jobs="$VYR_JOBS"

cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j "$jobs" --target vyr_bench vyr_bench_load vyr_bench_host >/dev/null

if [ "$smoke" = 1 ]; then
  benchmark_flags=(--benchmark_repetitions=1 --benchmark_min_time=0.01)
  scale_flags=(--scale=2000 --scale-runs=2)
  scale_small_flags=(--scale=1000 --scale-runs=2 --scale-label=scale_time_1k)
  instruction_supports=200
  host_flags=(--supports=500,5000 --rounds=1)
else
  benchmark_flags=(--benchmark_repetitions=5 --benchmark_min_time=0.5)
  scale_flags=(--scale=100000 --scale-runs=5)
  scale_small_flags=(--scale=10000 --scale-runs=5 --scale-label=scale_time_10k)
  instruction_supports=10000
  host_flags=(--supports=10000,100000 --rounds=3)
fi

log="$build/bench.log"
results="$(mktemp)"
trap 'rm -f "$results"' EXIT

"$build/bin/vyr_bench" "${benchmark_flags[@]}" >>"$results" 2>"$log"
"$build/bin/vyr_bench_load" "${benchmark_flags[@]}" >>"$results" 2>>"$log"
"$build/bin/vyr_bench" "${scale_small_flags[@]}" >>"$results" 2>>"$log"
"$build/bin/vyr_bench" "${scale_flags[@]}" >>"$results" 2>>"$log"
"$build/bin/vyr_bench_host" "${host_flags[@]}" >>"$results" 2>>"$log"

# Instructions of what the function named in the second argument does, in the program run with the
# arguments that follow: from the processor's counter (the program prints "instructions N"), else
# from callgrind with --callgrind, else nothing.
count_instructions() {
  local function="$1"
  shift
  local counted
  counted="$("$build/bin/vyr_bench" "$@" 2>>"$log" | awk '$1 == "instructions" && $2 ~ /^[0-9]+$/ { print $2 }')"
  if [ -z "$counted" ] && [ "$callgrind" = 1 ]; then
    local out
    out="$(mktemp)"
    valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="$function" \
      "$build/bin/vyr_bench" "$@" >/dev/null 2>>"$log"
    counted="$(awk '$1 == "summary:" || $1 == "totals:" { print $2; exit }' "$out")"
    rm -f "$out"
  fi
  echo "$counted"
}

growth_plain="$(count_instructions '*CountedAddition*' --growth-instructions=0 --growth-repeats=3)"
growth_rows=""
if [ -n "$growth_plain" ]; then
  for others in 100 1000 4000; do
    counted="$(count_instructions '*CountedAddition*' --growth-instructions="$others" --growth-repeats=3)"
    per_port="$(awk -v a="$counted" -v b="$growth_plain" -v n="$others" 'BEGIN { printf "%.0f", (a - b) / 3 / n }')"
    echo "cost add_section_growth_instructions_$others $per_port instructions per port" >>"$results"
    growth_rows="$growth_rows $per_port"
  done
  echo "$growth_rows" | awk '{ low = $1; high = $1; for (i = 2; i <= NF; ++i) { if ($i < low) low = $i; if ($i > high) high = $i }
    printf "ratio add_section_growth_instructions %.0f goal <= 600\n", high
    printf "ratio add_section_growth_instructions_spread %.2f goal <= 1.25\n", high / low }' >>"$results"
else
  echo "ratio add_section_growth_instructions not measured (no instruction counter; bench/run.sh --callgrind) goal <= 600" >>"$results"
fi
scale_module="$(count_instructions '*RunSupports*' --scale-half=module --scale="$instruction_supports")"
scale_direct="$(count_instructions '*RunSupports*' --scale-half=direct --scale="$instruction_supports")"
if [ -n "$scale_module" ] && [ -n "$scale_direct" ]; then
  awk -v m="$scale_module" -v d="$scale_direct" -v n="$instruction_supports" \
    'BEGIN { printf "ratio scale_instructions %.2f goal <= 2.30\n", m / d
             printf "cost scale_instructions %.0f against %.0f instructions per support (%d supports)\n", m / n, d / n, n }' >>"$results"
else
  echo "ratio scale_instructions not measured (no instruction counter; bench/run.sh --callgrind) goal <= 2.30" >>"$results"
fi

grep '^ratio ' "$results"
grep '^dominant ' "$results" || true
grep '^cost ' "$results" || true
grep '^scale ' "$results"
grep '^host ' "$results"
grep '^spread ' "$results"
grep '^time ' "$results"
echo "benchmark tables: $log" >&2
