#!/bin/sh
# Builds the fuzz targets with clang and runs them side by side.
#
#   fuzz/run.sh [seconds] [target[:jobs]...]
#
# Each target runs for the given time (default 600) in fork mode with the
# given number of processes (default 1); crashes and timeouts are kept and
# fuzzing goes on. Keep the total of the jobs within the cores you may use.
# Working corpora, artifacts and logs go to $FUZZ_OUT (default /tmp/fuzz):
# corpus-<target>/ starts from the committed seeds in fuzz/corpus/<target>/
# and the project's fixtures and examples of the target's kind,
# findings land in findings/<target>/, the log in <target>.log. The
# report targets use report.dict, the script target script.dict. The
# binaries are copied to bin/ first, so that a rebuild while the fuzzers
# run (the tree changes under them) does not pull the file from under the
# processes they fork; NO_BUILD=1 reuses that copy.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
out=${FUZZ_OUT:-/tmp/fuzz}
seconds=${1:-600}
[ $# -gt 0 ] && shift
targets=${*:-report_reader report_load script names}

mkdir -p "$out/bin" "$out/work"
if [ "${NO_BUILD:-0}" != 1 ]; then
    cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER="${CXX:-clang++}" >/dev/null
    cmake --build "$build" -j"${BUILD_JOBS:-4}" >/dev/null
    for t in report_reader report_load script names; do
        cp "$build/fuzz_$t" "$out/bin/fuzz_$t.new" && mv "$out/bin/fuzz_$t.new" "$out/bin/fuzz_$t"
    done
fi

# Copies seed files into $corpus, named after their path so that fixtures
# of the same name in different folders stay apart.
seed() {
    for f in "$@"; do
        [ -f "$f" ] || continue
        cp -n "$f" "$corpus/$(printf '%s' "${f#"$root"/}" | tr '/' '_' | sed 's/^[._]*//')"
    done
}

for spec in $targets; do
    t=${spec%%:*}
    jobs=1
    [ "$spec" != "$t" ] && jobs=${spec#*:}
    corpus=$out/corpus-$t
    mkdir -p "$corpus" "$out/findings/$t"
    seed "$root"/fuzz/corpus/"$t"/*
    # Besides its own seeds a target starts from the project's fixtures and
    # examples of the kind it reads (and the report load from the real
    # reports), so that they need no copies here.
    case $t in
        report_load) seed "$root"/examples/*.cr $(find "$root/tests/fixtures" -name '*.cr') \
                          "$root"/../shared/fixtures/*.cr ;;
        script) seed "$root"/examples/*.tav $(find "$root/tests/fixtures" -name '*.tav') ;;
        names) seed "$root"/examples/namen.txt ;;
    esac
    max_len=65536
    [ "$t" = names ] && max_len=4096
    [ "$t" = script ] && max_len=8192
    dict=
    case $t in
        report_*) dict=-dict=$root/fuzz/report.dict ;;
        script) dict=-dict=$root/fuzz/script.dict ;;
    esac
    (cd "$out" && TAVELIN_FUZZ_WORK="$out/work" "$out/bin/fuzz_$t" "$corpus" \
        -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=$max_len \
        -artifact_prefix="$out/findings/$t/" $dict </dev/null >"$out/$t.log" 2>&1) &
done
wait
