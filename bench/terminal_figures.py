#!/usr/bin/env python3
"""Figures of the real program on a pseudo-terminal: idle cost, output per key, latency, start-up
time, blink phase and memory. Prints one line per figure with its target where there is one.

    python3 bench/terminal_figures.py PATH-TO-SKALDOR [--idle-seconds N]
"""

import argparse
import os
import statistics
import sys
import time

TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests")
sys.path[:0] = [os.path.join(TESTS, "e2e"), os.path.join(TESTS, "shared")]
from harness import Pty  # noqa: E402

GLYPH = "\u2591".encode()
FIRST_FRAME_END = b"Frequency (MHz., else Quit) =" + b"\x1b[9C" + GLYPH


def cpu_seconds(pid):
    with open(f"/proc/{pid}/schedstat") as f:  # nanoseconds on a CPU, finer than clock ticks
        return int(f.read().split()[0]) / 1e9


def status_field(pid, name):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    return 0


def wakeups(pid):
    return (status_field(pid, "voluntary_ctxt_switches")
            + status_field(pid, "nonvoluntary_ctxt_switches"))


def started(binary):
    pty = Pty([binary])
    pty.wait_output(FIRST_FRAME_END)
    return pty


def read_until_quiet(pty, quiet=0.05):
    """Reads until nothing more comes for `quiet` seconds."""
    while True:
        before = len(pty.output)
        pty.read_available(quiet)
        if len(pty.output) == before:
            return


def read_for(pty, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pty.read_available(end - time.monotonic())


def idle_figures(binary, seconds):
    with started(binary) as pty:
        read_until_quiet(pty)
        pid = pty.process.pid
        cpu0, wake0, bytes0, t0 = cpu_seconds(pid), wakeups(pid), len(pty.output), time.monotonic()
        chunks = []  # arrival times of the blink updates
        end = t0 + seconds
        while time.monotonic() < end:
            size = len(pty.output)
            pty.read_available(min(0.5, max(0.0, end - time.monotonic())))
            if len(pty.output) > size:
                chunks.append(time.monotonic())
        elapsed = time.monotonic() - t0
        cpu = cpu_seconds(pid) - cpu0
        woke = wakeups(pid) - wake0
        sent = len(pty.output) - bytes0
    phases = [b - a for a, b in zip(chunks, chunks[1:])]
    return {
        "idle CPU (% of one core)": (100.0 * cpu / elapsed, "<= 0.1"),
        "idle wake-ups per second": (woke / elapsed, "<= 10"),
        "idle output (bytes per second, blink only)": (sent / elapsed, None),
        "blink phase (ms, median)": (1000 * statistics.median(phases) if phases else 0, None),
    }


def key_figures(binary, rounds=6):
    """Bytes and latency of echoed keys: digits typed into the frequency field until it is
    nearly full, then taken back by Backspace, round after round."""
    echo_bytes = []
    latencies = []
    with started(binary) as pty:
        read_until_quiet(pty)
        for _ in range(rounds):
            for index in range(38):
                digit = b"1234567890"[index % 10:index % 10 + 1]
                start_offset = len(pty.output)
                sent = time.perf_counter()
                pty.send(digit)
                pty.wait_output(digit, start_offset)
                latencies.append(time.perf_counter() - sent)
                read_until_quiet(pty, 0.005)
                echo_bytes.append(len(pty.output) - start_offset)
            for _ in range(38):
                pty.send(b"\x7f")
                read_until_quiet(pty, 0.005)
            read_for(pty, 0.7)  # two blink phases: the dropped digits are gone
    return {
        "bytes per echoed key (median)": (statistics.median(echo_bytes), "<= 16"),
        "bytes per echoed key (largest)": (max(echo_bytes), None),
        "key-to-echo latency (ms, median)": (1000 * statistics.median(latencies), "< 1"),
        "key-to-echo latency (ms, 95th percentile)":
            (1000 * sorted(latencies)[int(0.95 * len(latencies))], None),
    }


def first_output_time(argv, marker):
    started_at = time.perf_counter()
    with Pty(argv, controlling=False) as pty:
        pty.wait_output(marker)
        return time.perf_counter() - started_at, pty.output.find(marker) + len(marker)


def start_figures(binary, runs=30):
    # The cost of starting any process from here, to tell the program's own start from it.
    spawn = statistics.median(
        first_output_time(["/usr/bin/printf", "ready"], b"ready")[0] for _ in range(runs))
    measured = [first_output_time([binary], FIRST_FRAME_END) for _ in range(runs)]
    total = statistics.median(t for t, _ in measured)
    with Pty([binary]) as pty:
        pty.wait_output(FIRST_FRAME_END)
        pty.send(b"146\r25\r0.5\r50\r3\r2\r50\r3\r2\rS\rA\r")
        pty.wait_output(b"Alter parameter No.")
        read_until_quiet(pty)
        peak_kib = status_field(pty.process.pid, "VmHWM")
    return {
        "start to first complete frame (ms, median, spawn included)": (1000 * total, None),
        "start to first complete frame (ms, median, less spawn)": (1000 * (total - spawn), "< 5"),
        "first frame (bytes)": (measured[0][1], None),
        "peak resident memory (KiB)": (peak_kib, None),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    figures = {}
    figures.update(start_figures(binary))
    figures.update(key_figures(binary))
    figures.update(idle_figures(binary, args.idle_seconds))
    width = max(len(name) for name in figures)
    for name, (value, target) in figures.items():
        shown = f"{value:.3f}" if isinstance(value, float) else str(value)
        print(f"{name:<{width}}  {shown:>10}" + (f"   (target {target})" if target else ""))


if __name__ == "__main__":
    main()
