#!/usr/bin/env python3
"""Sites as a whole program: a file of 1,000,000 links to CSV on every core with the coordinates
of both sites (the distance between them a geodesic, and the margin at it) against the same links
without them, in one run; and 10,000 links with sites to GeoJSON and to KML on /dev/null, each a
map of two range circles and a line, with the peak resident memory GNU time measures. The time is
the median run.

    python3 bench/sites_figures.py PATH-TO-SKALDOR [--rows N] [--map-rows N] [--runs N]
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import tempfile
import time

TARGET_RATIO = 1.5          # with coordinates, against without
TARGET_PEAK_KB = 10 * 1024  # a map streamed
OPTIONS = ["frequency", "power", "sensitivity", "height1", "gain1", "loss1", "height2", "gain2",
           "loss2", "terrain", "surface"]


def links_file(path, rows, sites):
    """Varied links; with `sites`, a repeater and a town some miles apart, anywhere on earth."""
    chooser = random.Random(1)
    with open(path, "w") as out:
        out.write(",".join(OPTIONS + (["lat1", "lon1", "lat2", "lon2"] if sites else [])) + "\n")
        for _ in range(rows):
            fields = [chooser.choice(["146", "150", "446", "50.5", "220"]),
                      str(chooser.randint(1, 100)), f"{chooser.uniform(0.1, 1):.2f}",
                      str(chooser.randint(10, 300)), str(chooser.randint(0, 9)),
                      str(chooser.randint(0, 5)), str(chooser.randint(10, 300)),
                      str(chooser.randint(0, 9)), str(chooser.randint(0, 5)),
                      chooser.choice("CSR"), chooser.choice("MAF")]
            if sites:
                lat, lon = chooser.uniform(-70, 70), chooser.uniform(-180, 180)
                fields += [f"{lat:.5f}", f"{lon:.5f}", f"{lat + chooser.uniform(-0.5, 0.5):.5f}",
                           f"{(lon + chooser.uniform(-0.5, 0.5) + 180) % 360 - 180:.5f}"]
            out.write(",".join(fields) + "\n")


def measured(command):
    """Seconds and peak kB of one run, output to /dev/null."""
    with tempfile.NamedTemporaryFile("r") as report, open(os.devnull, "wb") as null:
        started = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, *command], stdout=null,
                       stderr=subprocess.DEVNULL, check=False)
        seconds = time.perf_counter() - started
        return seconds, int(report.read().split()[-1])


def median_of(runs, command):
    results = [measured(command) for _ in range(runs)]
    return statistics.median(s for s, _ in results), max(p for _, p in results)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--rows", type=int, default=1000000)
    parser.add_argument("--map-rows", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    folder = tempfile.mkdtemp()
    try:
        plain = os.path.join(folder, "links.csv")
        sited = os.path.join(folder, "sites.csv")
        maps = os.path.join(folder, "map.csv")
        links_file(plain, args.rows, False)
        links_file(sited, args.rows, True)
        links_file(maps, args.map_rows, True)
        # Interleaved, so that both see the machine alike.
        without, with_sites = [], []
        for _ in range(args.runs):
            without.append(measured([binary, "range", "--input", plain, "--format", "csv"]))
            with_sites.append(measured([binary, "range", "--input", sited, "--format", "csv"]))
        plain_s = statistics.median(s for s, _ in without)
        sited_s = statistics.median(s for s, _ in with_sites)
        ratio = sited_s / plain_s
        print(f"{args.rows:,} links to CSV, every core: without sites {plain_s:.2f} s, "
              f"with sites {sited_s:.2f} s: {ratio:.2f}x "
              f"({'within' if ratio <= TARGET_RATIO else 'PAST'} the {TARGET_RATIO}x target)")
        for form in ("geojson", "kml"):
            seconds, peak = median_of(args.runs, [binary, "range", "--input", maps, "--format",
                                                  form])
            print(f"{args.map_rows:,} links with sites to {form} on /dev/null: {seconds:.2f} s, "
                  f"peak {peak / 1024:.1f} MB "
                  f"({'within' if peak <= TARGET_PEAK_KB else 'PAST'} the 10 MB target)")
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
