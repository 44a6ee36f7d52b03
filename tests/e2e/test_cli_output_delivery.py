"""The command line's output on its way out: every byte arrives through a descriptor someone made
non-blocking, and an output that cannot be written is said in one line and is never a success."""

import fcntl
import os
import select
import signal
import subprocess
import termios
import time

import pytest

from example_link import link_args
from harness import DEADLINE, binary_path

SKALDOR = binary_path()
ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}

LINK = link_args(without="height2")


def sweep(points, *extra):
    """A sweep of height2 with the given number of points, 0.01 ft apart."""
    return ["sweep", "height2", "--from", "0.01", "--to", f"{points / 100:g}", "--step", "0.01",
            *LINK, *extra]


def expected(args):
    """The whole output of a run into an ordinary pipe."""
    result = subprocess.run([SKALDOR, *args], capture_output=True, env=ENV, timeout=DEADLINE)
    assert (result.returncode, result.stderr) == (0, b"")
    return result.stdout


def set_non_blocking(fd):
    fcntl.fcntl(fd, fcntl.F_SETFL, fcntl.fcntl(fd, fcntl.F_GETFL) | os.O_NONBLOCK)


def read_until_exit(fd, process, pause=0.3):
    """Reads `fd` until the program has ended and nothing more comes; starts reading only after
    `pause` seconds, so that the output fills up and the program finds it full."""
    time.sleep(pause)
    data = bytearray()
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        ended = process.poll() is not None  # asked first: all it wrote is then there to read
        ready = select.select([fd], [], [], 0.1)[0]
        chunk = b""
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:  # a terminal whose other side has gone
                pass
        if chunk:
            data += chunk
        elif ready or ended:  # the end of the output, or of the program and what it wrote
            break
    process.wait(timeout=DEADLINE)
    return bytes(data)


# --- a non-blocking descriptor ---------------------------------------------------------------


def test_every_byte_of_a_long_csv_sweep_arrives_through_a_non_blocking_pipe():
    args = sweep(100000, "--format", "csv")
    want = expected(args)
    read_end, write_end = os.pipe()
    set_non_blocking(write_end)
    try:
        process = subprocess.Popen([SKALDOR, *args], stdout=write_end, stderr=subprocess.PIPE,
                                   env=ENV)
        os.close(write_end)
        got = read_until_exit(read_end, process)
    finally:
        os.close(read_end)
    assert (process.returncode, process.stderr.read()) == (0, b"")
    assert len(got) == len(want) and got == want


def test_every_byte_of_a_sweep_and_its_chart_arrives_on_a_non_blocking_terminal():
    args = sweep(20000)
    # On a terminal the chart comes without asking, as wide as the terminal: 80 columns here.
    want = expected([*args, "--chart"])
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ,
                (25).to_bytes(2, "little") + (80).to_bytes(2, "little") + bytes(4))
    set_non_blocking(slave)
    try:
        process = subprocess.Popen([SKALDOR, *args], stdout=slave, stderr=subprocess.PIPE,
                                   env=ENV)
        got = read_until_exit(master, process)
    finally:
        os.close(slave)
        os.close(master)
    assert (process.returncode, process.stderr.read()) == (0, b"")
    got = got.replace(b"\r\n", b"\n")
    assert len(got) == len(want) and got == want


# --- failed writes ---------------------------------------------------------------------------

OUTPUTS = [
    ["--help"],
    ["--version"],
    ["range", "--help"],
    ["sweep", "--help"],
    ["range", *LINK, "--height2", "20"],
    ["range", *LINK, "--height2", "20", "--format", "json"],
    sweep(1000),
    sweep(1000, "--format", "csv"),
]


def full_disk():
    return os.open("/dev/full", os.O_WRONLY), None


def closed_output():
    return None, lambda: os.close(1)


def reader_gone():
    read_end, write_end = os.pipe()
    os.close(read_end)
    return write_end, lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN)


FAILURES = [
    ("a full disk", full_disk, "No space left on device"),
    ("a closed standard output", closed_output, "Bad file descriptor"),
    ("a reader gone, SIGPIPE ignored", reader_gone, "Broken pipe"),
]


@pytest.mark.parametrize("args", OUTPUTS, ids=[" ".join(a[:3]) for a in OUTPUTS])
@pytest.mark.parametrize("how,make,reason", FAILURES, ids=[f[0] for f in FAILURES])
def test_an_output_that_cannot_be_written_is_said_and_status_1(args, how, make, reason):
    output, before = make()
    try:
        result = subprocess.run([SKALDOR, *args], stdout=output, stderr=subprocess.PIPE, env=ENV,
                                preexec_fn=before, timeout=DEADLINE)
    finally:
        if output is not None:
            os.close(output)
    assert (result.returncode, result.stderr.decode()) == \
        (1, f"skaldor: cannot write the output: {reason}\n")


def test_a_reader_that_leaves_early_ends_a_long_sweep_at_once():
    # As `skaldor sweep ... | head -1` in a shell that ignores SIGPIPE; and, with SIGPIPE left as
    # it is, the conventional quiet end by that signal.
    for ignore, status, error in [(True, 1, b"skaldor: cannot write the output: Broken pipe\n"),
                                  (False, -signal.SIGPIPE, b"")]:
        process = subprocess.Popen(
            [SKALDOR, *sweep(100000, "--format", "csv")], stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, env=ENV,
            preexec_fn=(lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN)) if ignore else None)
        assert process.stdout.readline().startswith(b"height2,")
        process.stdout.close()
        assert process.wait(timeout=DEADLINE) == status
        assert process.stderr.read() == error
