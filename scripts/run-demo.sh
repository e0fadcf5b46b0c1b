#!/usr/bin/env bash
# Starts the demo on the user's display; without one, plays the tour headless and keeps pictures.
set -u
bin="$1"
if [ ! -x "$bin/corvane" ]; then
    echo "corvane has not been built yet" >&2
    exit 2
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin/corvane"
fi
shots="$(cd "$bin/.." && pwd)/shots"
rm -rf "$shots"
mkdir -p "$shots"
echo "No display found: playing the tour headless (offscreen video driver, test mode)."
# The software renderer without GL presents: offscreen GL frames pile up in memory.
SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 GUI_DEMO_SHOTS="$shots" \
    "$bin/corvane" --testmode --log "$shots/corvane.log"
status=$?
case $status in
    0) echo "Tour played to its end (exit status 0)." ;;
    1) echo "Tour failed (exit status 1); see $shots/corvane.log" ;;
    *) echo "Tour could not start (exit status $status); see $shots/corvane.log" ;;
esac
echo "Screenshots and the log are in $shots"
exit $status
