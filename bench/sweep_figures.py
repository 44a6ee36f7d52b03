#!/usr/bin/env python3
"""The 100,000-point sweeps of the whole program in each format (text with its chart, CSV, JSON):
wall time, and peak resident memory as GNU time measures it, output to /dev/null. Each build's
runs alternate with the other's, so that both see the same machine; the time is the median run.

    python3 bench/sweep_figures.py PATH-TO-SKALDOR [--compare OTHER-SKALDOR] [--runs N]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

# The option names and the example link, read from the program (tests/shared/example_link.py).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "shared"))
from example_link import example_link  # noqa: E402

TARGET_PEAK_KB = 10 * 1024  # a JSON sweep of 100,000 points
FORMATS = [("text with chart", ["--chart"]), ("CSV", ["--format", "csv"]),
           ("JSON", ["--format", "json"])]


def sweep_of_height2(binary):
    """100,000 heights of the second antenna, the rest of the example link fixed."""
    options, values = example_link(binary)
    fixed = [a for o, v in zip(options, values) if o != "height2" for a in (f"--{o}", v)]
    return ["sweep", "height2", "--from", "0.01", "--to", "1000", "--step", "0.01", *fixed]


def measured(binary, sweep, extra):
    """Seconds and peak kB of one run."""
    with tempfile.NamedTemporaryFile("r") as report, open(os.devnull, "wb") as null:
        started = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, binary, *sweep, *extra],
                       stdout=null, check=True)
        seconds = time.perf_counter() - started
        return seconds, int(report.read())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--compare", help="another build, measured in the same run")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    binaries = [os.path.abspath(b) for b in [args.binary, args.compare] if b]
    sweep = sweep_of_height2(binaries[0])
    print(f"{'format':16} {'seconds':>8} {'peak MB':>8}  build")
    for name, extra in FORMATS:
        runs = {binary: [] for binary in binaries}
        for _ in range(args.runs):
            for binary in binaries:
                runs[binary].append(measured(binary, sweep, extra))
        for binary in binaries:
            seconds = statistics.median(s for s, _ in runs[binary])
            peak = max(p for _, p in runs[binary])
            target = ""
            if name == "JSON":
                target = f"   (target < {TARGET_PEAK_KB / 1024:g} MB: " \
                         f"{'met' if peak < TARGET_PEAK_KB else 'MISSED'})"
            print(f"{name:16} {seconds:8.3f} {peak / 1024:8.1f}  {binary}{target}")


if __name__ == "__main__":
    main()
