#!/usr/bin/env python3
"""The planner's command line as a whole program: a file of 1,000,000 varied links to CSV (and to
text and JSON Lines), from a file on every core and on two, and through a pipe row by row, with
wall time and peak resident memory as GNU time measures them; and `solve` for each numeric
parameter, in milliseconds per link with the process's start. The time is the median run.
With --compare, another build is measured in the same run, its runs taking turns with the first's
so that both see the same load.

    python3 bench/planner_figures.py PATH-TO-SKALDOR [--compare OTHER-SKALDOR] [--rows N] [--runs N]
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# The option names and the example link, read from the program (tests/shared/example_link.py).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "shared"))
from example_link import example_link  # noqa: E402

TARGET_SECONDS = 2.0    # a million links to CSV
TARGET_PEAK_KB = 10 * 1024
TARGET_SOLVE_MS = 1.0   # per link


def links_file(path, rows, options):
    chooser = random.Random(1)
    with open(path, "w") as out:
        out.write(",".join(options) + "\n")
        for _ in range(rows):
            out.write(",".join([
                chooser.choice(["146", "150", "446", "50.5", "220"]),
                str(chooser.randint(1, 100)), f"{chooser.uniform(0.1, 1):.2f}",
                str(chooser.randint(10, 300)), str(chooser.randint(0, 9)),
                str(chooser.randint(0, 5)), str(chooser.randint(10, 300)),
                str(chooser.randint(0, 9)), str(chooser.randint(0, 5)),
                chooser.choice("CSR"), chooser.choice("MAF")]) + "\n")


def measured(command, stdin=None):
    """Seconds and peak kB of one run, output to /dev/null."""
    with tempfile.NamedTemporaryFile("r") as report, open(os.devnull, "wb") as null:
        started = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, *command], stdin=stdin,
                       stdout=null, check=False)
        seconds = time.perf_counter() - started
        return seconds, int(report.read().split()[-1])


def medians_of(runs, commands, path=None):
    """Median seconds and peak kB of each command, the commands run in turn `runs` times."""
    results = [[] for _ in commands]
    for _ in range(runs):
        for command, measures in zip(commands, results):
            if path:
                with open(path, "rb") as stdin:
                    measures.append(measured(command, stdin))
            else:
                measures.append(measured(command))
    return [(statistics.median(s for s, _ in measures), max(p for _, p in measures))
            for measures in results]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--compare", help="another build, measured in the same run")
    parser.add_argument("--rows", type=int, default=1000000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    binaries = [os.path.abspath(b) for b in [args.binary, args.compare] if b]
    label = (lambda b: f" ({b})") if args.compare else (lambda b: "")
    options, example = example_link(binaries[0])
    folder = tempfile.mkdtemp()
    try:
        path = os.path.join(folder, "links.csv")
        links_file(path, args.rows, options)
        taskset = shutil.which("taskset")
        cases = [("CSV, a file, every core", ["range", "--input", path, "--format", "csv"], [],
                  None)]
        if taskset:
            cases.append(("CSV, a file, two cores", ["range", "--input", path, "--format", "csv"],
                          [taskset, "-c", "0,1"], None))
        cases += [("CSV, a pipe", ["range", "--input", "-", "--format", "csv"], [], path),
                  ("text, a file", ["range", "--input", path], [], None),
                  ("JSON Lines, a file", ["range", "--input", path, "--format", "json"], [], None)]
        print(f"{args.rows} links: {'case':24} {'seconds':>8} {'peak MB':>8}")
        for name, arguments, prefix, stdin in cases:
            commands = [[*prefix, binary, *arguments] for binary in binaries]
            for binary, (seconds, peak) in zip(binaries, medians_of(args.runs, commands, stdin)):
                target = ""
                if name.startswith("CSV"):
                    met = seconds <= TARGET_SECONDS and peak < TARGET_PEAK_KB
                    target = f"   (target <= {TARGET_SECONDS:g} s, < {TARGET_PEAK_KB // 1024} MB: " \
                             f"{'met' if met else 'MISSED'})"
                print(f"{'':{len(str(args.rows)) + 7}} {name:24} {seconds:8.3f} {peak / 1024:8.1f}"
                      f"{target}{label(binary)}")
    finally:
        shutil.rmtree(folder)

    print(f"\nsolve, the whole program per link (process start included), median of {args.runs}:")
    link = dict(zip(options, example))
    for parameter in options[:9]:
        fixed = [a for o, v in link.items() if o != parameter for a in (f"--{o}", v)]
        commands = [[binary, "solve", parameter, "--range", "19", *fixed] for binary in binaries]
        for binary, (seconds, _) in zip(binaries, medians_of(args.runs, commands)):
            print(f"  {parameter:12} {seconds * 1000:7.2f} ms   (target < {TARGET_SOLVE_MS:g} ms of "
                  f"solving: see BM_SolveForRange above){label(binary)}")


if __name__ == "__main__":
    main()
