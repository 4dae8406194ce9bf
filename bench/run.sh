#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them on generated reports
# of 5 MB and 50 MB:
#   load: the full load against a plain memchr scan, and the peak memory;
#   job: the whole template run, the load alone and the scan as processes
#        of their own, the template's time per MB and the peak memory;
#   unit loop: a script walking db.UNIT[i] over every unit (time per unit).
# The script engine against Lua is bench/script_vs_lua.sh.
# Usage: bench/run.sh [build directory]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build-bench}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAVELIN_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target tavelin bench_generate_report bench_load_bench bench_unit_loop_bench \
  bench_scan bench_job_bench >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for mb in 5 50; do
  "$build/bench/bench_generate_report" "$mb" "$work/report-$mb.cr" >/dev/null
  echo "== load, $mb MB =="
  "$build/bench/bench_load_bench" "$work/report-$mb.cr" "$here/data/"
  echo "== whole job, $mb MB =="
  "$build/bench/bench_job_bench" "$build/tavelin" "$build/bench/bench_scan" \
    "$build/bench/bench_load_bench" "$work/report-$mb.cr" "$here/data/" "$work"
  echo "== unit loop, $mb MB =="
  "$build/bench/bench_unit_loop_bench" "$work/report-$mb.cr" "$here/data/"
done
