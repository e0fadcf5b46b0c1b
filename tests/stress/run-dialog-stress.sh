#!/bin/sh
# Plays the dialog stress screenplay with the given corvane executable under the software
# renderer and reports the run time, the resident set at the start and at the end, and its
# slope (least squares over the samples after the first five seconds, in kB per minute).
#   tests/stress/run-dialog-stress.sh build/bin/corvane [ROUNDS] [WORKDIR]
# Exit status: the program's.
set -eu

if [ $# -lt 1 ]; then
    echo "usage: $0 CORVANE [ROUNDS] [WORKDIR]" >&2
    exit 2
fi
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
rounds=${2:-100}
work=${3:-$(mktemp -d)}
here=$(cd "$(dirname "$0")" && pwd)
play=$("$here/make-dialog-stress.sh" "$work" "$rounds")
samples=$work/rss.txt
: > "$samples"

cd "$(dirname "$exe")"                   # beside data/, as the program expects
start=$(date +%s.%N)
SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy \
    "$exe" --testmode --demo "$play" > "$work/corvane.log" 2>&1 &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && echo "$(date +%s.%N) $rss" >> "$samples"
    sleep 0.5
done
status=0
wait "$pid" || status=$?
end=$(date +%s.%N)

awk -v t0="$start" -v t1="$end" -v status="$status" '
    { t = $1 - t0; if (t < 5) next; n++; x[n] = t / 60; y[n] = $2; sx += x[n]; sy += y[n] }
    END {
        if (n < 2) { printf "status %d, %.1f s, too few samples\n", status, t1 - t0; exit }
        mx = sx / n; my = sy / n
        for (i = 1; i <= n; i++) { sxy += (x[i] - mx) * (y[i] - my); sxx += (x[i] - mx) ^ 2 }
        printf "status %d, %.1f s, RSS start %d kB, end %d kB, slope %.1f kB/min\n",
               status, t1 - t0, y[1], y[n], (sxx > 0 ? sxy / sxx : 0)
    }' "$samples"
echo "log: $work/corvane.log"
exit "$status"
