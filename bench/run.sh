#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them:
#   load: generated reports of 5 MB and 50 MB, full load against a plain scan.
# Usage: bench/run.sh [build directory]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build-bench}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAVELIN_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_generate_report bench_load_bench >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for mb in 5 50; do
  "$build/bench/bench_generate_report" "$mb" "$work/report-$mb.cr" >/dev/null
  echo "== load, $mb MB =="
  "$build/bench/bench_load_bench" "$work/report-$mb.cr" "$here/data/"
done
