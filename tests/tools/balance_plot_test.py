#!/usr/bin/env python3
"""The balance plot's reading of the reports: the figures per band, the names of the lines and
the reports it refuses."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the sources
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import balance_plot  # noqa: E402


def run(band, result, seconds, level=0, **extra):
    return {"level": level, "band": band, "result": result, "seconds": seconds, **extra}


class BalancePlotTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def report(self, name, lines):
        path = Path(self.folder.name) / name
        path.write_text("".join(line + "\n" for line in lines), encoding="utf-8")
        return str(path)

    def runs(self, name, runs):
        import json
        return self.report(name, [json.dumps(r) for r in runs])

    def test_win_rate_and_median_of_the_won_runs_per_band(self):
        path = self.runs("expert.jsonl", [
            run(1, "won", 10, level=2), run(0, "won", 8.5), run(1, "lost", 3, level=1),
            run(1, "won", 30, level=2), run(1, "timeout", 120, level=1), run(2, "lost", 5, level=9),
        ])
        bands = balance_plot.bands_of(balance_plot.read_report(path))
        figures = [(b.index, b.levels, b.runs, b.won, b.win_rate, b.median_won_seconds)
                   for b in bands]
        self.assertEqual(figures, [(0, "0-0", 1, 1, 100.0, 8.5), (1, "1-2", 4, 2, 50.0, 20.0),
                                   (2, "9-9", 1, 0, 0.0, None)])
        table = balance_plot.table([("expert", bands)])
        self.assertIn("| expert | 1 | 1-2 | 4 | 2 | 50 % | 20.0 |", table)
        self.assertIn("| expert | 2 | 9-9 | 1 | 0 | 0 % | - |", table)

    def test_a_line_is_named_by_the_label_else_the_skill_else_the_file(self):
        casual = [run(0, "won", 9, skill="casual")]
        plain = [run(0, "won", 9)]
        cases = [
            (casual, None, "casual"),
            (casual, "new player", "new player"),
            (plain, "expert", "expert"),
            (plain, None, "runs"),
        ]
        for runs, given, expected in cases:
            self.assertEqual(balance_plot.report_label(runs, given, "/x/runs.jsonl"), expected)
        with self.assertRaisesRegex(balance_plot.ReportError, "several skills"):
            balance_plot.report_label(casual + [run(0, "won", 9, skill="expert")], None, "r")

    def test_reports_it_cannot_read_are_refused_with_the_line(self):
        cases = [
            (["{not json"], ":1: not a JSON object"),
            (['{"band":0,"result":"won","seconds":1}', "[1, 2]"], ":2: not a JSON object"),
            (['{"level":0,"result":"won","seconds":1}'], ":1: the run has no band .*older build"),
            (['{"band":0,"seconds":1}'], ":1: the run has no result"),
            (['{"band":true,"result":"won","seconds":1}'], ":1: the run has no band"),
            (['{"band":0,"result":"won","seconds":"1"}'], ":1: the run has no seconds"),
            (["", "  "], "no runs in it"),
        ]
        for lines, message in cases:
            with self.assertRaisesRegex(balance_plot.ReportError, message):
                balance_plot.read_report(self.report("bad.jsonl", lines))

    def test_the_command_line_fails_cleanly(self):
        missing = str(Path(self.folder.name) / "missing.jsonl")
        self.assertEqual(balance_plot.main([missing, "--out", missing + ".png"]), 1)
        with self.assertRaises(SystemExit):
            balance_plot.main(["a", "b", "c"])


if __name__ == "__main__":
    unittest.main()
