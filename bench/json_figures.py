#!/usr/bin/env python3
"""JSON Lines for a file of 1,000,000 varied links (the planner's file), the whole program to
/dev/null, beside CSV of the same file for scale: wall time and peak resident memory as GNU time
measures them, the median run. With --compare, another build runs in turn with this one, so that
both see the same machine, and the speed-up of this build's JSON Lines is told.

    python3 bench/json_figures.py PATH-TO-SKALDOR [--compare OTHER-SKALDOR] [--rows N] [--runs N]
"""

import argparse
import os
import shutil
import statistics
import tempfile

from planner_figures import links_file, measured

TARGET_SPEED_UP = 2.0  # over the build that wrote its JSON through a JSON library
FORMATS = ["json", "csv"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--compare", help="another build, measured in the same run")
    parser.add_argument("--rows", type=int, default=1000000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    binaries = [os.path.abspath(b) for b in [args.binary, args.compare] if b]
    folder = tempfile.mkdtemp()
    try:
        path = os.path.join(folder, "links.csv")
        links_file(path, args.rows)
        seconds = {}
        print(f"{args.rows} links from a file to /dev/null, the median of {args.runs} runs:")
        print(f"  {'format':10} {'seconds':>8} {'peak MB':>8}  build")
        for form in FORMATS:
            runs = {binary: [] for binary in binaries}
            for _ in range(args.runs):
                for binary in binaries:
                    runs[binary].append(
                        measured([binary, "range", "--input", path, "--format", form]))
            for binary in binaries:
                seconds[binary, form] = statistics.median(s for s, _ in runs[binary])
                peak = max(p for _, p in runs[binary])
                name = "JSON Lines" if form == "json" else "CSV"
                print(f"  {name:10} {seconds[binary, form]:8.3f} {peak / 1024:8.1f}  {binary}")
        if args.compare:
            speed_up = seconds[binaries[1], "json"] / seconds[binaries[0], "json"]
            met = "met" if speed_up >= TARGET_SPEED_UP else "MISSED"
            print(f"JSON Lines {speed_up:.2f}x as fast as {binaries[1]} "
                  f"(target at least {TARGET_SPEED_UP:g}x: {met})")
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
