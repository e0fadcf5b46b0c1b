#!/usr/bin/env bash
# corvane's own figures in one run (what `make bench` calls): every benchmark program with its
# default cases, then the gallery's instructions per frame under callgrind (cache on and off,
# partial and whole frames). Wall times come from runs under xvfb-run where it is installed,
# instruction counts from single-threaded llvmpipe on the offscreen driver.
#   bench/run-all.sh BUILD_DIR [REPORT]
set -u
build=$(cd "$1" && pwd)
report=${2:-$build/bench-report.txt}
here=$(cd "$(dirname "$0")" && pwd)
bin=$build/bin
x11() { if command -v xvfb-run >/dev/null; then xvfb-run -a -s "-screen 0 1920x1080x24" "$@"; else SDL_VIDEODRIVER=offscreen "$@"; fi; }
section() { printf '\n## %s\n' "$1"; }
{
    echo "# corvane benchmarks, $(date -u +%Y-%m-%d) on $(nproc) cores, build $(git -C "$here/.." describe --always --dirty 2>/dev/null)"
    for b in "$bin"/corvane_bench_*; do
        name=$(basename "$b")
        case $name in corvane_bench_gallery|corvane_bench_idle) continue ;; esac
        section "$name"
        SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=0 "$b" 2>&1 | grep -v '^INFO:' || echo "($name failed)"
    done
    section "corvane_bench_gallery (X11, threaded llvmpipe)"
    x11 "$bin/corvane_bench_gallery" 2>&1 | grep -v '^INFO:'
    section "corvane_bench_gallery --whole (X11, threaded llvmpipe)"
    x11 "$bin/corvane_bench_gallery" --whole 2>&1 | grep -v '^INFO:'
    section "instructions per gallery frame (callgrind)"
    "$here/callgrind.sh" "$build" 30 on
    "$here/callgrind.sh" "$build" 30 off
    section "demo at rest (corvane_bench_idle 5)"
    x11 "$bin/corvane_bench_idle" 5 2>&1 | grep -v '^INFO:'
} | tee "$report"
echo "report: $report"
