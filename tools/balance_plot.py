#!/usr/bin/env python3
"""Draws the balance of the levels from the bot's batch reports: the win rate and the median
time of a won run, level band by level band, one line per report.

Usage: python3 tools/balance_plot.py REPORT [REPORT] [--label NAME]... [--out FILE]

A REPORT is what `deflect --autoplay --levels A-B --seeds K --report REPORT` writes: one JSON
object a run, with its `band`, `result` and `seconds`. A report's line is named by its runs'
`skill` field when they carry one, else by the --label given in the same position, else by
the file's name; a --label given for it wins over the skill. The picture is a PNG (default
docs/balance.png), drawn with matplotlib (Debian's python3-matplotlib); the figures are
printed as a table too.
"""

import argparse
import json
import statistics
import sys
from pathlib import Path


class ReportError(Exception):
    pass


def read_report(path):
    """The runs of a report, each a dict with at least band, result and seconds."""
    runs = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            if not line.strip():
                continue
            try:
                run = json.loads(line)
            except json.JSONDecodeError as error:
                raise ReportError(f"{path}:{number}: not a JSON object: {error.msg}") from None
            if not isinstance(run, dict):
                raise ReportError(f"{path}:{number}: not a JSON object")
            for field, kind in (("band", int), ("result", str), ("seconds", (int, float))):
                if not isinstance(run.get(field), kind) or isinstance(run.get(field), bool):
                    raise ReportError(
                        f"{path}:{number}: the run has no {field}"
                        + (" (a report of an older build: play the batch again)"
                           if field == "band" else ""))
            runs.append(run)
    if not runs:
        raise ReportError(f"{path}: no runs in it")
    return runs


def report_label(runs, given, path):
    """The name of a report's line: the label given, else its runs' skill, else the file."""
    if given:
        return given
    skills = sorted({run["skill"] for run in runs if isinstance(run.get("skill"), str)})
    if len(skills) == 1:
        return skills[0]
    if len(skills) > 1:
        raise ReportError(f"{path}: runs of several skills ({', '.join(skills)}); "
                          "split the report or give it a --label")
    return Path(path).stem


class Band:
    """What a report says about one level band."""

    def __init__(self, index):
        self.index = index
        self.first_level = None
        self.last_level = None
        self.runs = 0
        self.won = 0
        self.won_seconds = []

    def add(self, run):
        self.runs += 1
        level = run.get("level")
        if isinstance(level, int):
            self.first_level = level if self.first_level is None else min(self.first_level, level)
            self.last_level = level if self.last_level is None else max(self.last_level, level)
        if run["result"] == "won":
            self.won += 1
            self.won_seconds.append(float(run["seconds"]))

    @property
    def win_rate(self):
        """Percent of the runs won."""
        return 100.0 * self.won / self.runs

    @property
    def median_won_seconds(self):
        """None when no run was won."""
        return statistics.median(self.won_seconds) if self.won_seconds else None

    @property
    def levels(self):
        if self.first_level is None:
            return "-"
        return f"{self.first_level}-{self.last_level}"


def bands_of(runs):
    """The runs' bands, by index."""
    bands = {}
    for run in runs:
        bands.setdefault(run["band"], Band(run["band"])).add(run)
    return [bands[index] for index in sorted(bands)]


def table(reports):
    """The figures as a Markdown table, a row per report and band."""
    rows = ["| report | band | levels | runs | won | win rate | median s (won) |",
            "| --- | --- | --- | --- | --- | --- | --- |"]
    for label, bands in reports:
        for band in bands:
            median = band.median_won_seconds
            rows.append(f"| {label} | {band.index} | {band.levels} | {band.runs} | {band.won} | "
                        f"{band.win_rate:.0f} % | {'-' if median is None else f'{median:.1f}'} |")
    return "\n".join(rows) + "\n"


def draw(reports, out):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        raise ReportError("matplotlib is missing: apt-get install python3-matplotlib "
                          "(and run Debian's /usr/bin/python3)") from None
    figure, (rates, times) = plt.subplots(1, 2, figsize=(10, 4.2), dpi=120)
    levels = {}
    for label, bands in reports:
        x = [band.index for band in bands]
        rates.plot(x, [band.win_rate for band in bands], marker="o", label=label)
        times.plot(x, [band.median_won_seconds for band in bands], marker="o", label=label)
        for band in bands:
            levels.setdefault(band.index, band.levels)
    ticks = sorted(levels)
    for axes in (rates, times):
        axes.set_xticks(ticks, [f"{index}\n{levels[index]}" for index in ticks])
        axes.set_xlabel("level band (levels)")
        axes.grid(True, alpha=0.3)
        axes.legend()
    rates.set_ylim(0, 105)
    rates.set_ylabel("runs won (%)")
    rates.set_title("Win rate")
    times.set_ylim(bottom=0)
    times.set_ylabel("median time of a won run (s)")
    times.set_title("Time to win")
    figure.tight_layout()
    Path(out).parent.mkdir(parents=True, exist_ok=True)
    figure.savefig(out)
    plt.close(figure)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("reports", nargs="+", metavar="REPORT", help="a --report JSONL file")
    parser.add_argument("--label", action="append", default=[],
                        help="the name of the report in the same position (repeat it)")
    parser.add_argument("--out", default="docs/balance.png", help="the PNG to write")
    args = parser.parse_args(argv)
    if len(args.reports) > 2:
        parser.error("one or two reports")
    if len(args.label) > len(args.reports):
        parser.error("more --label than reports")
    labels = args.label + [None] * (len(args.reports) - len(args.label))
    try:
        reports = []
        for path, given in zip(args.reports, labels):
            runs = read_report(path)
            reports.append((report_label(runs, given, path), bands_of(runs)))
        sys.stdout.write(table(reports))
        draw(reports, args.out)
    except (OSError, ReportError) as error:
        print(f"balance_plot: {error}", file=sys.stderr)
        return 1
    print(f"balance_plot: {args.out} written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
