"""Ctrl+Z while the terminal takes no more output (nobody reads it): the program stops at once,
with the terminal's settings back, and on resume draws the whole screen again and reads keys raw.
The program runs as a job of an interactive shell on a bare pseudo-terminal, so that it may stop
(a process group without a parent shell is orphaned, and a stop signal is discarded there) and
the test can stop reading while the shell and the program go on writing."""

import os
import shutil
import signal
import termios
import time

import pytest

from harness import DEADLINE, Pty, binary_path, draw_while_nobody_reads, wait_for

SKALDOR = binary_path()
TITLE = b"SKALDOR - v. 3.041 - 1/9/94"


def state(pid):
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()[0]


def eventually(predicate, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while not predicate():
        if time.monotonic() > end:
            return False
        time.sleep(0.02)
    return True


def program_pid(shell):
    def child():
        with open(f"/proc/{shell}/task/{shell}/children") as f:
            return [int(pid) for pid in f.read().split()]
    return wait_for(child, "the program started by the shell")[0]


def raw(settings):
    return settings[3] & (termios.ICANON | termios.ECHO) == 0


SUSPENDS = [
    ("Ctrl+Z", lambda pty, pid: pty.send(b"\x1a")),
    ("SIGTSTP", lambda pty, pid: os.kill(pid, signal.SIGTSTP)),
]


@pytest.mark.parametrize("how,suspend", SUSPENDS, ids=[s[0] for s in SUSPENDS])
def test_a_suspend_stops_the_program_while_the_terminal_takes_no_more(how, suspend):
    if shutil.which("dash") is None:
        pytest.skip("dash is not installed")
    with Pty(["dash", "-i"], env={"PS1": "$ ", "ENV": ""}) as pty:
        shell_settings = pty.settings_before  # dash leaves the terminal's settings alone
        pty.wait_output(b"$ ")
        pty.send(SKALDOR.encode() + b"\n")
        pid = program_pid(pty.process.pid)
        pty.wait_output(TITLE)
        draw_while_nobody_reads(pty)

        suspend(pty, pid)
        assert eventually(lambda: state(pid) == "T"), f"{how}: the program did not stop"
        assert pty.settings_now() == shell_settings, f"{how}: the settings back while stopped"

        pty.read_available(0.5)  # the terminal reads again: the shell reports the stop
        pty.wait_output(b"Stopped")
        resumed = len(pty.output)
        pty.send(b"fg\n")
        pty.wait_output(TITLE, start=resumed)  # the whole screen drawn again
        assert eventually(lambda: raw(pty.settings_now())), f"{how}: raw mode after resume"
        pty.send(b"146\r")
        pty.wait_output(b"Xmtr #1: Power Out", start=resumed)  # keys taken after resume
        pty.send(b"\x03")
        assert eventually(lambda: not os.path.exists(f"/proc/{pid}"))
        assert pty.settings_now() == shell_settings, f"{how}: the settings back at the end"
