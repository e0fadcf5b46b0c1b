#!/usr/bin/env python3
"""Soak: plays the default tour SOAK_TOURS times (default 20) in one run of the program, headless
on the software renderer, and prints the peak resident memory of every tour and its slope.

The first tour is played as written, checks included. The program's state carries over from
one tour to the next (a counter keeps counting, a checkbox stays ticked), so the repeats drop the
lines that check absolute values (expect, wait_value) and play everything else: every move,
click, key, wait for a command and window. Each tour starts with a scene "Soak-Runde N", whose
log line tells which tour the program is in while its memory is sampled from /proc.

Usage: scripts/soak.py <folder of the corvane program>   (SOAK_TOURS, SOAK_SPEED in the environment)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

CHECKS = re.compile(r"^\s*(expect|wait_value)\s")
FINISH = re.compile(r"^\s*finish\s*$")
MARK = re.compile(r"Demo-Szene: Soak-Runde (\d+)")


def tour_lines(path):
    with open(path, encoding="utf-8-sig") as f:
        return [line.rstrip("\r\n") for line in f if not FINISH.match(line)]


def screenplay(tour, tours):
    out = []
    for n in range(1, tours + 1):
        out.append('scene "Soak-Runde %d"' % n)
        out.extend(tour if n == 1 else [l for l in tour if not CHECKS.match(l)])
    out.append("finish")
    return "\n".join(out) + "\n"


def rss_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def slope(values):
    """Least-squares slope of values against their index."""
    n = len(values)
    if n < 2:
        return 0.0
    mx = (n - 1) / 2.0
    my = sum(values) / n
    sxx = sum((i - mx) ** 2 for i in range(n))
    return sum((i - mx) * (v - my) for i, v in enumerate(values)) / sxx


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    bindir = os.path.abspath(sys.argv[1])
    exe = os.path.join(bindir, "corvane")
    tour_path = os.path.join(bindir, "demo", "rundgang.demo")
    if not os.access(exe, os.X_OK) or not os.path.exists(tour_path):
        print("corvane or demo/rundgang.demo is missing in %s; build first" % bindir, file=sys.stderr)
        return 2
    tours = int(os.environ.get("SOAK_TOURS", "20"))
    speed = os.environ.get("SOAK_SPEED", "1")
    if tours < 1:
        print("SOAK_TOURS must be at least 1", file=sys.stderr)
        return 2

    work = tempfile.mkdtemp(prefix="corvane-soak-")
    play = os.path.join(work, "soak.demo")
    log = os.path.join(work, "soak.log")
    with open(play, "w", encoding="utf-8") as f:
        f.write(screenplay(tour_lines(tour_path), tours))

    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_RENDER_DRIVER="software",
               SDL_FRAMEBUFFER_ACCELERATION="0", SDL_AUDIODRIVER="dummy")
    for var in ("GUI_DEMO_SHOTS", "GUI_DEMO_SCENES", "GUI_DEMO_START_GATE", "GUI_DEMO_TRACE"):
        env.pop(var, None)
    print("soak: %d tours at speed %s, screenplay and log in %s" % (tours, speed, work), flush=True)
    start = time.time()
    proc = subprocess.Popen([exe, "--testmode", "--demo", play, "--demo-speed", speed, "--log", log], env=env)

    peaks = {}
    tour = 0
    offset = 0
    pending = ""
    while proc.poll() is None:
        if os.path.exists(log):
            with open(log, encoding="utf-8", errors="replace") as f:
                f.seek(offset)
                pending += f.read()
                offset = f.tell()
            lines = pending.split("\n")
            pending = lines.pop()
            for line in lines:
                m = MARK.search(line)
                if m:
                    n = int(m.group(1))
                    if tour and tour in peaks:
                        print("tour %3d  peak RSS %8.1f MB" % (tour, peaks[tour] / 1024.0), flush=True)
                    tour = n
        kb = rss_kb(proc.pid)
        if kb is not None and tour:
            peaks[tour] = max(peaks.get(tour, 0), kb)
        time.sleep(0.1)
    status = proc.returncode
    if tour in peaks:
        print("tour %3d  peak RSS %8.1f MB" % (tour, peaks[tour] / 1024.0))

    values = [peaks[n] for n in sorted(peaks)]
    minutes = (time.time() - start) / 60.0
    print("soak: %d of %d tours sampled in %.1f min, exit status %d" % (len(values), tours, minutes, status))
    if values:
        print("peak RSS: first tour %.1f MB, last %.1f MB, highest %.1f MB" %
              (values[0] / 1024.0, values[-1] / 1024.0, max(values) / 1024.0))
        print("slope over all tours: %+.1f KB per tour" % slope(values))
        if len(values) > 2:
            print("slope without the first tour: %+.1f KB per tour" % slope(values[1:]))
    if status != 0:
        print("soak: the program failed; see %s" % log)
        return 1
    if len(values) < tours:
        print("soak: only %d of %d tours were seen; see %s" % (len(values), tours, log))
        return 1
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
