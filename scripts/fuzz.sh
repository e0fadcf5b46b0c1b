#!/usr/bin/env bash
# Runs every libFuzzer target of the fuzz build (<Name>Fuzz) for FUZZ_SECONDS each (default 60),
# on a copy of its corpus tests/fuzz/corpus/<Name>/, so that new finds do not flood the
# repository. A crash leaves its input in <build>/fuzz-findings/<Name>Fuzz/; add it to the
# corpus once it is mended.
# Usage: scripts/fuzz.sh <fuzz build folder> [target ...]   (targets as ScreenplayFuzz)
set -u
build="$1"
shift
seconds="${FUZZ_SECONDS:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$build" || exit 2
build="$(pwd)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in "$build"/fuzzers/*Fuzz; do [ -x "$f" ] && targets+=("$(basename "$f")"); done
fi
if [ ${#targets[@]} -eq 0 ]; then
    echo "no fuzz targets in $build/fuzzers" >&2
    exit 2
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=0
for name in "${targets[@]}"; do
    corpus="$build/fuzz-corpus/$name"
    findings="$build/fuzz-findings/$name"
    rm -rf "$corpus"
    mkdir -p "$corpus" "$findings"
    seeds="$root/tests/fuzz/corpus/${name%Fuzz}"
    [ -d "$seeds" ] || seeds="$root/tests/fuzz/corpus/$name"
    if [ -d "$seeds" ]; then cp -r "$seeds/." "$corpus/"; fi
    echo "== $name: ${seconds} s"
    "$build/fuzzers/$name" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
        "$corpus" 2>"$build/fuzz-findings/$name.log"
    status=$?
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ *DONE)' "$build/fuzz-findings/$name.log"
    if [ $status -ne 0 ]; then
        echo "$name FAILED (status $status); see $build/fuzz-findings/$name.log"
        failed=1
    else
        echo "$name clean"
    fi
done
exit $failed
