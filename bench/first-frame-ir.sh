#!/usr/bin/env bash
# Instructions from exec to the first presented frame (callgrind, single-threaded llvmpipe,
# offscreen) of `corvane --testmode` with a screenplay that only finishes, and of the peer's demo
# window (built by ../shared/peers/peer-frame.sh): repeatable where wall times wobble. Mesa's shader
# cache stays on, as in a real start: run it twice and take the second (warm) figures.
#   bench/first-frame-ir.sh BUILD_DIR
# FIRST_FRAME_PROGRAM names another build of the program to count instead (a link variant beside
# the build's own, in BUILD_DIR/bin); FIRST_FRAME_ONLY=1 counts the program alone.
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=${TMPDIR:-/tmp}/corvane-first-frame; mkdir -p "$work"
gcc -O2 -shared -fPIC -o "$work/shim.so" "$here/first_frame_shim.c" -ldl
printf 'finish\n' > "$work/finish.demo"
peer=${TMPDIR:-/tmp}/corvane-peer/imgui_bench
export SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=0 PEER_FONT=$build/bin/data/fonts/Vera.ttf
count() {  # count NAME CMD...
  local name=$1; shift
  (cd "$build/bin" && FIRST_FRAME_EXIT=1 LD_PRELOAD="$work/shim.so" valgrind --tool=callgrind \
      --callgrind-out-file="$work/$name.cg" "$@" >"$work/$name.log" 2>&1 || true)
  echo "$name $(sed -n 's/^==[0-9]*== Collected : \([0-9]*\)/\1/p' "$work/$name.log" | tail -1)"
}
program=${FIRST_FRAME_PROGRAM:-$build/bin/corvane}
count "$(basename "$program")" "$program" --testmode --demo "$work/finish.demo"
[ -z "${FIRST_FRAME_ONLY:-}" ] && [ -x "$peer" ] && count peer "$peer" 2 --open --nolist
true
