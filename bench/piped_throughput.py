#!/usr/bin/env python3
"""Throughput of the whole program in piped mode: the 146 MHz example, then 100,000 alter cycles,
each a parameter number from 1 to 8 and a new value, fed through a pipe; keys per second of the
best of several runs, start-up included.

    python3 bench/piped_throughput.py PATH-TO-SKALDOR [--compare OTHER-SKALDOR] [--runs N]
"""

import argparse
import os
import subprocess
import time

TARGET_KEYS_PER_SECOND = 5_000_000
FIRST_PASS = "146\n25\n0.3\n50\n3\n2\n20\n0\n1\ns\na\n"
VALUES = ["25", "0.3", "50", "3.5", "2", "20", "100", "1.5", "12", "0.5"]


def key_stream(cycles=100_000):
    parts = [FIRST_PASS]
    for i in range(cycles):
        number = i % 8 + 1
        parts.append(f"{number}\n{VALUES[(i * 7 + number) % len(VALUES)]}\n")
    parts.append("q\n")
    return "".join(parts).encode()


def best_seconds(binary, stream, runs):
    best = None
    for _ in range(runs):
        started = time.perf_counter()
        done = subprocess.run([binary], input=stream, stdout=subprocess.PIPE, check=True)
        elapsed = time.perf_counter() - started
        if b"Alter parameter No." not in done.stdout:
            raise SystemExit(f"{binary}: the run did not reach the alter prompt")
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--compare", help="another build, measured in the same run")
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    stream = key_stream()
    binaries = [args.binary] + ([args.compare] if args.compare else [])
    print(f"piped stream: {len(stream)} keys")
    for binary in binaries:
        rate = len(stream) / best_seconds(os.path.abspath(binary), stream, args.runs)
        print(f"piped keys per second ({binary})  {rate / 1e6:10.3f} million"
              f"   (target >= {TARGET_KEYS_PER_SECOND / 1e6:g} million)")


if __name__ == "__main__":
    main()
