#!/usr/bin/env bash
# Instructions per gallery frame, repeatable to a few parts in a million: callgrind counts two
# runs of N and 2N frames with single-threaded llvmpipe, and the difference cancels start-up.
#   bench/callgrind.sh BUILD_DIR [N] [on|off]
set -eu
bin="$1/bin/corvane_bench_gallery"
n="${2:-60}"
cache="${3:-on}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
count() {
    # Mesa's shader disk cache would spare whichever run comes second its compilations.
    SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true \
        valgrind --tool=callgrind --callgrind-out-file="$out/cg.$1" "$bin" --frames "$1" --runs 1 --warmup 0 \
        --cache "$cache" >/dev/null 2>"$out/log.$1"
    grep -m1 '^summary:' "$out/cg.$1" | awk '{print $2}'
}
a=$(count "$n")
b=$(count $((2 * n)))
echo "cache $cache: $(( (b - a) / n )) instructions per frame ($n vs $((2 * n)) frames: $a, $b)"
