#!/usr/bin/env bash
# Exec to first presented frame and peak RSS of `corvane --testmode` with a screenplay that only
# finishes, and of the peer's demo window (built by ../shared/peers/peer-frame.sh), alternating.
#   bench/first-frame.sh BUILD_DIR [ROUNDS]      (under xvfb-run, threaded llvmpipe)
set -eu
build=$(cd "$1" && pwd); rounds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=${TMPDIR:-/tmp}/corvane-first-frame; mkdir -p "$work"
gcc -O2 -shared -fPIC -o "$work/shim.so" "$here/first_frame_shim.c" -ldl
printf 'finish\n' > "$work/finish.demo"
peer=${TMPDIR:-/tmp}/corvane-peer/imgui_bench
export PEER_FONT=$build/bin/data/fonts/Vera.ttf
launch() {  # launch NAME CMD...: one run, prints "NAME first-frame-ms peak-RSS-MB"
  local name=$1; shift
  rm -f "$work/out"
  xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    export FIRST_FRAME_OUT="$1/out" LD_PRELOAD="$1/shim.so"; shift
    t0=$(python3 -c "import time; print(time.monotonic_ns())")
    FIRST_FRAME_T0=$t0 exec /usr/bin/time -f "%M" -o "'"$work"'/rss" "$@" >/dev/null 2>&1' _ "$work" "$@" || true
  echo "$name $(sed -n 's/first frame after \([0-9.]*\) ms/\1/p' "$work/out" | head -1) $(awk '{printf "%.0f", $1/1024}' "$work/rss")"
}
for i in $(seq 1 "$rounds"); do
  launch corvane "$build/bin/corvane" --testmode --demo "$work/finish.demo"
  [ -x "$peer" ] && launch peer "$peer" 2 --open --nolist
done
