"""A piped run whose output pipe is full: nobody reads it, and the final screen cannot go out.
A signal that ends the program ends it at once, by that signal, whether the pipe is blocking or
was made non-blocking by whoever shares it."""

import fcntl
import os
import resource
import signal
import subprocess
import time

import pytest

from harness import DEADLINE, binary_path, wait_for

SKALDOR = binary_path()
ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}
QUICKLY = 5.0  # seconds: "at once", with room for a slow machine


def set_non_blocking(fd, on):
    flags = fcntl.fcntl(fd, fcntl.F_GETFL)
    fcntl.fcntl(fd, fcntl.F_SETFL, flags | os.O_NONBLOCK if on else flags & ~os.O_NONBLOCK)


def full_pipe(non_blocking):
    """A pipe filled to the last byte, its reader open and idle."""
    read_end, write_end = os.pipe()
    set_non_blocking(write_end, True)
    try:
        while True:
            os.write(write_end, b"x" * 4096)
    except BlockingIOError:
        pass
    set_non_blocking(write_end, non_blocking)
    return read_end, write_end


def state(pid):
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()[0]


def no_core_dump():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


SIGNALS = [signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT]
PIPES = [("blocking", False), ("non-blocking", True)]


@pytest.mark.parametrize("pipe,non_blocking", PIPES, ids=[p[0] for p in PIPES])
@pytest.mark.parametrize("number", SIGNALS, ids=[s.name for s in SIGNALS])
def test_a_signal_ends_a_run_whose_output_pipe_is_full(number, pipe, non_blocking):
    read_end, write_end = full_pipe(non_blocking)
    try:
        process = subprocess.Popen([SKALDOR], stdin=subprocess.PIPE, stdout=write_end,
                                   stderr=subprocess.PIPE, env=ENV, preexec_fn=no_core_dump)
        try:
            # The input ends after the frequency: the program has nothing left to do but write
            # its screen, and sleeps waiting for room.
            process.stdin.write(b"146\n")
            process.stdin.close()
            wait_for(lambda: state(process.pid) == "S", "the program waiting for room")
            process.send_signal(number)
            end = time.monotonic() + QUICKLY
            while process.poll() is None and time.monotonic() < end:
                time.sleep(0.02)
            status = process.poll()
            error = process.stderr.read() if status is not None else b""
        finally:
            if process.poll() is None:
                process.kill()
                process.wait(DEADLINE)
            process.stderr.close()
    finally:
        os.close(read_end)
        os.close(write_end)
    assert status == -number, f"{pipe} pipe, {number.name}: still running or wrong status"
    assert error == b""
