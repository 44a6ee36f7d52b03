"""The command line's memory: a long sweep is written as it is worked out, in memory that does not
grow with its points, and running out of memory is said in one line, never an abort."""

import os
import random
import resource
import subprocess
import tempfile

import pytest

from example_link import link_args
from harness import DEADLINE, binary_path

SKALDOR = binary_path()
ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}

LINK = link_args(without="height2")

with open(SKALDOR, "rb") as program:
    # The sanitizers' shadow memory and quarantine are theirs, not the program's.
    pytestmark = pytest.mark.skipif(b"__asan_init" in program.read(),
                                    reason="built with AddressSanitizer")


def sweep(points, *extra):
    """A sweep of height2 with the given number of points, 0.01 ft apart."""
    return ["sweep", "height2", "--from", "0.01", "--to", f"{points / 100:g}", "--step", "0.01",
            *LINK, *extra]


def peak_memory_kb(args):
    """The peak resident memory of one run, its output thrown away, as GNU time measures it (a
    child of this process would count this process's own memory, which it has until its exec)."""
    with tempfile.NamedTemporaryFile("r") as report, open(os.devnull, "wb") as null:
        result = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, SKALDOR, *args],
                                stdout=null, stderr=subprocess.PIPE, env=ENV, timeout=DEADLINE)
        assert (result.returncode, result.stderr) == (0, b"")
        return int(report.read())


def limited_run(args, limit_kb):
    """A run in an address space of `limit_kb` kB, its output thrown away: status, error."""
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (limit_kb * 1024, limit_kb * 1024))
    with open(os.devnull, "wb") as null:
        result = subprocess.run([SKALDOR, *args], stdout=null, stderr=subprocess.PIPE, env=ENV,
                                preexec_fn=limit, timeout=DEADLINE)
    return result.returncode, result.stderr


FORMATS = [["--chart"], ["--format", "csv"], ["--format", "json"]]


@pytest.mark.parametrize("form", FORMATS, ids=["text and chart", "csv", "json"])
def test_the_memory_of_a_sweep_does_not_grow_with_its_points(form):
    small = peak_memory_kb(sweep(10, *form))
    large = peak_memory_kb(sweep(100000, *form))
    # 100,000 points of output are 3 to 20 MB; none of it is held.
    assert large - small < 2048, f"{small} kB for 10 points, {large} kB for 100,000"


def links_file(path, rows):
    """`rows` varied links, one per row, under a header of every option."""
    chooser = random.Random(1)
    with open(path, "w") as out:
        out.write("frequency,power,sensitivity,height1,gain1,loss1,height2,gain2,loss2,terrain,"
                  "surface\n")
        for _ in range(rows):
            out.write(",".join([
                chooser.choice(["146", "150", "446"]), str(chooser.randint(1, 100)),
                f"{chooser.uniform(0.1, 1):.2f}", str(chooser.randint(10, 300)),
                str(chooser.randint(0, 9)), str(chooser.randint(0, 5)),
                str(chooser.randint(10, 300)), str(chooser.randint(0, 9)),
                str(chooser.randint(0, 5)), chooser.choice("CSR"), chooser.choice("MAF")]) + "\n")


@pytest.mark.parametrize("limit_kb", [200000, 400000])
def test_a_long_file_of_links_is_written_whole_in_a_limited_address_space(tmp_path, limit_kb):
    # A thread of its own for each core does not fit in so little room: those that do work it
    # out (down to none), and every row has its result.
    path = tmp_path / "links.csv"
    links_file(path, 100000)
    args = [SKALDOR, "range", "--input", str(path), "--format", "csv"]
    whole = subprocess.run(args, capture_output=True, env=ENV, timeout=DEADLINE)
    assert (whole.returncode, whole.stderr, whole.stdout.count(b"\n")) == (0, b"", 100001)

    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (limit_kb * 1024, limit_kb * 1024))
    limited = subprocess.run(args, capture_output=True, env=ENV, preexec_fn=limit,
                             timeout=DEADLINE)
    assert (limited.returncode, limited.stderr) == (0, b"")
    assert limited.stdout == whole.stdout


def test_a_json_sweep_runs_whole_in_100_mb_of_address_space():
    assert limited_run(sweep(100000, "--format", "json"), 100000) == (0, b"")


BEFORE_MAIN = ["error while loading shared libraries", "cannot allocate TLS",
               "terminate called without an active exception"]


def outcome(args, limit_kb):
    status, error = limited_run(args, limit_kb)
    if status == 0:
        assert error == b""
        return "whole"
    if error == b"skaldor: out of memory\n":
        assert status == 1
        return "out of memory"
    return error.decode(errors="replace")


def test_running_out_of_memory_is_one_line_and_status_1_never_an_abort():
    # Address spaces from one that holds the whole run down to one too small for the program to
    # reach its command line: each run either succeeds or says that it ran out of memory. Coarse
    # steps find where the whole run stops fitting, fine ones cross the narrow band below it.
    args = sweep(1000, "--format", "json")
    limit = 100000
    while outcome(args, limit) == "whole":
        limit -= 1000
    seen = []
    for fine in range(limit + 1000, 0, -16):
        seen.append(outcome(args, fine))
        if seen[-1] not in ("whole", "out of memory"):
            break
    assert seen[0] == "whole" and "out of memory" in seen, seen
    assert set(seen[seen.index("out of memory"):-1]) == {"out of memory"}, seen
    # Below the band, the program never gets to its command line: the loader gives up, or a static
    # initialiser of the screen program finds no memory before main() runs.
    assert any(sign in seen[-1] for sign in BEFORE_MAIN), seen[-1]
