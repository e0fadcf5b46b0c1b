#!/usr/bin/env bash
# Refreshes docs/gallery.png: plays the default tour headless (offscreen video driver, software
# renderer) with GUI_DEMO_SHOTS set and keeps the main window's picture from the end of the run.
# Usage: scripts/gallery-picture.sh <folder of the corvane program>
set -u
bin="$(cd "$1" && pwd)" || exit 2
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ ! -x "$bin/corvane" ]; then
    echo "corvane has not been built yet" >&2
    exit 2
fi
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy \
    GUI_DEMO_SHOTS="$shots" "$bin/corvane" --testmode --log "$shots/corvane.log"
status=$?
if [ $status -ne 0 ]; then
    echo "the tour failed (exit status $status); docs/gallery.png is left as it was" >&2
    tail -n 20 "$shots/corvane.log" >&2
    exit 1
fi
# The main window is titled GuiEngine; the last picture of the run is labelled "Ende" (a scene's
# own end pictures carry its name before "-Ende").
picture="$(find "$shots" -maxdepth 1 -name '*_GuiEngine_Ende.png' | sort | tail -n 1)"
if [ -z "$picture" ]; then
    echo "the run left no end picture of the main window in $shots" >&2
    exit 1
fi
mkdir -p "$root/docs"
cp "$picture" "$root/docs/gallery.png"
echo "docs/gallery.png refreshed from $(basename "$picture")"
