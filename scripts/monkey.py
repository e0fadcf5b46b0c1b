#!/usr/bin/env python3
"""Plays the monkey for every seed; on a failure cuts the screenplay it wrote down to a minimal one.

    scripts/monkey.py BIN_DIR [--seeds 1,2,3] [--steps 2000] [--out DIR] [--no-cut]

A failure is a crash, a sanitizer report, a hang or a broken check. The cut-down screenplay
must fail the same way when replayed with the ordinary runner (with the checks switched on):
delta debugging over the actions, then over each action's arguments. Exit status: 0 when every
seed passed, 1 when one failed (its minimal screenplay is printed and kept in DIR).
"""
import argparse
import os
import re
import subprocess
import sys

HANG_SECONDS = 120                           # a whole run that takes longer has hung


def environment():
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_RENDER_DRIVER", "opengl")
    env.setdefault("LP_NUM_THREADS", "0")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:intercept_tls_get_addr=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    return env


def signature(status, output):
    """What kind of failure a run shows: None when it passed."""
    if status is None:
        return "hang"
    m = re.search(r"ERROR: AddressSanitizer: ([\w-]+)", output)
    if m:
        return "asan " + m.group(1)
    m = re.search(r"runtime error: ([^\n]*)", output)
    if m:
        return "ubsan " + re.sub(r"0x[0-9a-f]+|\d+", "N", m.group(1))[:80]
    m = re.search(r"Affe: Prüfung verletzt nach Schritt \d+: ([^(\n]*)", output)
    if m:
        return "check " + m.group(1).strip()
    if status < 0:
        return "signal %d" % -status
    if status != 0:
        return "status %d" % status
    return None


def run(cmd, env, cwd):
    try:
        p = subprocess.run(cmd, env=env, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           timeout=HANG_SECONDS)
        return p.returncode, p.stdout.decode("utf-8", "replace")
    except subprocess.TimeoutExpired as e:
        return None, (e.stdout or b"").decode("utf-8", "replace")


def read_actions(path):
    """The screenplay as a header and a list of actions (each a list of lines)."""
    header, actions = [], []
    with open(path, "rb") as f:
        for raw in f.read().split(b"\n"):
            line = raw.decode("utf-8", "surrogateescape")
            if line.startswith("# Schritt"):
                actions.append([])
            elif line.strip() == "finish" or not line.strip():
                continue
            elif actions:
                actions[-1].append(line)
            else:
                header.append(line)
    return header, [a for a in actions if a]


def write_play(path, header, actions):
    with open(path, "wb") as f:
        for line in header:
            f.write(line.encode("utf-8", "surrogateescape") + b"\n")
        for i, a in enumerate(actions, 1):
            f.write(("# Schritt %d\n" % i).encode())
            for line in a:
                f.write(line.encode("utf-8", "surrogateescape") + b"\n")
        f.write(b"finish\n")


class Cutter:
    def __init__(self, exe, env, cwd, path, wanted):
        self.exe, self.env, self.cwd, self.path, self.wanted = exe, env, cwd, path, wanted
        self.tries = 0

    def fails(self, header, actions):
        self.tries += 1
        write_play(self.path, header, actions)
        status, out = run([self.exe, "--testmode", "--monkey-check", "--demo", self.path, "--demo-speed", "4"],
                          self.env, self.cwd)
        return signature(status, out) == self.wanted

    def ddmin(self, header, items, fails):
        """Zeller's delta debugging: a 1-minimal sublist of items for which fails holds."""
        n = 2
        while len(items) >= 2:
            chunk = max(1, len(items) // n)
            parts = [items[i:i + chunk] for i in range(0, len(items), chunk)]
            reduced = False
            for i in range(len(parts)):
                complement = [x for j, p in enumerate(parts) if j != i for x in p]
                if fails(parts[i]):
                    items, n, reduced = parts[i], 2, True
                    break
                if len(parts) > 2 and fails(complement):
                    items, n, reduced = complement, max(n - 1, 2), True
                    break
            if not reduced:
                if n >= len(items):
                    break
                n = min(len(items), n * 2)
        return items

    def simpler_lines(self, line):
        """Simpler forms of one command line, simplest first."""
        out = []
        m = re.match(r'^type "(.*)"$', line)
        if m and len(m.group(1)) > 1 and m.group(1) != "x":
            t = m.group(1)
            out += ['type "%s"' % t[:len(t) // 2], 'type "%s"' % t[len(t) // 2:], 'type "x"']
        m = re.match(r"^wheel (-?\d+)$", line)
        if m and abs(int(m.group(1))) > 1:
            out.append("wheel %d" % (1 if int(m.group(1)) > 0 else -1))
        m = re.match(r"^resize (\d+) (\d+)$", line)
        if m and (m.group(1), m.group(2)) != ("1", "1"):
            out.append("resize 1 1")
        if line.startswith("double_click"):
            out.append("click")
        return out

    def cut(self, header, actions):
        actions = self.ddmin(header, actions, lambda sub: self.fails(header, sub))
        # Then each action's lines, and each line's arguments.
        for i in range(len(actions)):
            lines = self.ddmin(header, actions[i],
                               lambda sub: self.fails(header, actions[:i] + [sub] + actions[i + 1:]))
            actions[i] = lines
            for k in range(len(actions[i])):
                simplified = True
                while simplified:            # until no simpler form still fails
                    simplified = False
                    for simpler in self.simpler_lines(actions[i][k]):
                        trial = [list(a) for a in actions]
                        trial[i][k] = simpler
                        if self.fails(header, trial):
                            actions, simplified = trial, True
                            break
        write_play(self.path, header, actions)
        return actions


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin_dir")
    ap.add_argument("--seeds", default="1,2,3")
    ap.add_argument("--steps", type=int, default=2000)
    ap.add_argument("--out", default=None)
    ap.add_argument("--no-cut", action="store_true")
    args = ap.parse_args()

    exe = os.path.abspath(os.path.join(args.bin_dir, "corvane"))
    cwd = os.path.dirname(exe)
    out_dir = os.path.abspath(args.out or os.path.join(args.bin_dir, "monkey"))
    os.makedirs(out_dir, exist_ok=True)
    env = environment()
    failed = False
    for seed in [s for s in args.seeds.split(",") if s.strip()]:
        play = os.path.join(out_dir, "monkey-%s.demo" % seed)
        status, out = run([exe, "--monkey", seed, "--monkey-steps", str(args.steps), "--demo-speed", "4",
                           "--monkey-out", play], env, cwd)
        sig = signature(status, out)
        if sig is None:
            print("Startwert %s: %d Schritte, nichts gebrochen" % (seed, args.steps))
            continue
        failed = True
        print("Startwert %s: %s" % (seed, sig))
        print("\n".join(out.splitlines()[-30:]))
        if args.no_cut or not os.path.exists(play):
            continue
        header, actions = read_actions(play)
        cutter = Cutter(exe, env, cwd, os.path.join(out_dir, "monkey-%s-min.demo" % seed), sig)
        if not cutter.fails(header, actions):
            print("Startwert %s: die Aufnahme scheitert beim Abspielen nicht auf dieselbe Art" % seed)
            continue
        actions = cutter.cut(header, actions)
        print("Startwert %s: auf %d Aktionen gekürzt (%d Läufe): %s" % (seed, len(actions), cutter.tries, cutter.path))
        with open(cutter.path, "rb") as f:
            sys.stdout.write(f.read().decode("utf-8", "replace"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
