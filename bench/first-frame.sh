#!/usr/bin/env bash
# Exec to first presented frame and peak RSS of `corvane --testmode` with a screenplay that only
# finishes, of the peer's demo window (built by ../shared/peers/peer-frame.sh), and of
# library_floor.c, the least a program using the toolkit's libraries does ("floor": one text, one
# PNG, one cairo drawing; "linked": one texture of its own with those libraries only linked),
# alternating, then the medians.
#   bench/first-frame.sh BUILD_DIR [ROUNDS]      (under xvfb-run, threaded llvmpipe)
# FIRST_FRAME_PROGRAM names other builds of the program to run instead (link variants, in
# BUILD_DIR/bin, separated by spaces; each alternates with the others); FIRST_FRAME_ONLY=1 leaves
# out the peer and the floor.
set -eu
build=$(cd "$1" && pwd); rounds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=${TMPDIR:-/tmp}/corvane-first-frame; mkdir -p "$work"
gcc -O2 -shared -fPIC -o "$work/shim.so" "$here/first_frame_shim.c" -ldl
gcc -O2 -o "$work/library_floor" "$here/library_floor.c" $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image cairo)
printf 'finish\n' > "$work/finish.demo"
python3 - "$work/floor.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data): return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\0" + b"".join(bytes([x * 4, y * 4, 128, 255]) for x in range(64)) for y in range(64))
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 64, 64, 8, 6, 0, 0, 0)) +
                              chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
peer=${TMPDIR:-/tmp}/corvane-peer/imgui_bench
export PEER_FONT=$build/bin/data/fonts/Vera.ttf
launch() {  # launch NAME CMD...: one run, prints "NAME first-frame-ms peak-RSS-MB"
  local name=$1; shift
  rm -f "$work/out"
  xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    export FIRST_FRAME_OUT="$1/out" LD_PRELOAD="$1/shim.so"; shift
    t0=$(python3 -c "import time; print(time.monotonic_ns())")
    FIRST_FRAME_T0=$t0 exec /usr/bin/time -f "%M" -o "'"$work"'/rss" "$@" >/dev/null 2>&1' _ "$work" "$@" || true
  echo "$name $(sed -n 's/first frame after \([0-9.]*\) ms/\1/p' "$work/out" | head -1) $(tail -n 1 "$work/rss" | awk '{printf "%.1f", $1/1024}')"
}
programs=${FIRST_FRAME_PROGRAM:-$build/bin/corvane}
for i in $(seq 1 "$rounds"); do
  for program in $programs; do
    launch "$(basename "$program")" "$program" --testmode --demo "$work/finish.demo"
  done
  [ -n "${FIRST_FRAME_ONLY:-}" ] && continue
  [ -x "$peer" ] && launch peer "$peer" 2 --open --nolist
  launch floor "$work/library_floor" all "$PEER_FONT" "$work/floor.png"
  launch linked "$work/library_floor" linked
done | tee "$work/runs.txt"
python3 - "$work/runs.txt" <<'PY'
import statistics, sys
runs = {}
for line in open(sys.argv[1]):
    name, *figures = line.split()
    if len(figures) == 2: runs.setdefault(name, []).append(tuple(map(float, figures)))
for name, got in runs.items():
    print(f"median {name}: first frame {statistics.median(g[0] for g in got):.1f} ms, "
          f"peak RSS {statistics.median(g[1] for g in got):.1f} MB ({len(got)} runs)")
PY
