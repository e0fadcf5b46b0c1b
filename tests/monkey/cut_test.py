#!/usr/bin/env python3
"""The monkey's cutter: delta debugging keeps exactly the actions a failure needs, then simplifies
their arguments, and the cut screenplay reads back as it was written."""
import importlib.util
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
found = importlib.util.spec_from_file_location("monkey", os.path.join(HERE, "..", "..", "scripts", "monkey.py"))
monkey = importlib.util.module_from_spec(found)
found.loader.exec_module(monkey)


class FakeCutter(monkey.Cutter):
    """Fails when every line of `needed` is still played (a fault that needs several actions)."""

    def __init__(self, path, needed):
        super().__init__("corvane", {}, ".", path, "check x")
        self.needed = needed

    def fails(self, header, actions):
        self.tries += 1
        played = [line for a in actions for line in a]
        return all(any(n(line) for line in played) for n in self.needed)


class Cut(unittest.TestCase):
    def test_only_the_actions_the_failure_needs_stay_and_their_arguments_get_simpler(self):
        actions = [["move %d 10 0.05" % i, "click"] for i in range(40)]
        actions[7] = ["# slider", "move 5 5 0.05", 'type "abcdefgh"']
        actions[31] = ["wheel -60000000"]
        needed = [lambda l: l.startswith("type"), lambda l: l.startswith("wheel")]
        with tempfile.TemporaryDirectory() as d:
            c = FakeCutter(os.path.join(d, "min.demo"), needed)
            cut = c.cut(["# Affe"], actions)
            self.assertEqual(cut, [['type "a"'], ["wheel -1"]])
            header, back = monkey.read_actions(c.path)
            self.assertEqual(back, cut)
            self.assertTrue(open(c.path).read().endswith("finish\n"))

    def test_signatures_name_the_kind_of_failure(self):
        cases = [
            (None, "", "hang"),
            (1, "==1==ERROR: AddressSanitizer: heap-use-after-free on address", "asan heap-use-after-free"),
            (1, "a.cpp:12:5: runtime error: signed integer overflow: 2147483647 + 1", "ubsan signed integer overflow: N + N"),
            (1, "INFO: Affe: Prüfung verletzt nach Schritt 17: Popup GuiMenu offen (x)", "check Popup GuiMenu offen"),
            (-11, "", "signal 11"),
            (0, "INFO: Affe: 300 Schritte gespielt", None),
        ]
        for status, out, want in cases:
            self.assertEqual(monkey.signature(status, out), want, out)


if __name__ == "__main__":
    sys.exit(unittest.main())
