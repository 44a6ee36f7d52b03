"""Output that does not go through: a terminal that stops reading, a terminal someone else made
non-blocking, and a screen that cannot be written at all. Nothing is lost without a word, nothing
holds the program when it is asked to end, and the terminal gets its settings back."""

import fcntl
import os
import signal
import subprocess
import tempfile
import time

import pytest

from harness import DEADLINE, Pty, Tmux, binary_path, draw_while_nobody_reads, require_tmux

SKALDOR = binary_path()
ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}
EXAMPLE = b"146\n25\n0.5\n50\n3\n2\n50\n3\n2\nS\nA\n"


def at_the_alter_prompt(pty):
    pty.wait_output(b"Frequency (MHz., else Quit) =")
    pty.send(EXAMPLE.replace(b"\n", b"\r"))
    pty.wait_output(b"Alter parameter No.")
    pty.read_available(0.2)


def wait_exit_unread(process):
    end = time.monotonic() + DEADLINE
    while process.poll() is None:
        if time.monotonic() > end:
            raise TimeoutError("the program did not end while the terminal was not reading")
        time.sleep(0.02)
    return process.returncode


ENDINGS = [
    ("Ctrl+C", lambda pty: pty.send(b"\x03"), signal.SIGINT),
    ("SIGTERM", lambda pty: pty.process.send_signal(signal.SIGTERM), signal.SIGTERM),
]


@pytest.mark.parametrize("how,end,number", ENDINGS, ids=[e[0] for e in ENDINGS])
def test_a_termination_ends_the_program_while_the_terminal_stops_reading(how, end, number):
    with Pty([SKALDOR]) as pty:
        at_the_alter_prompt(pty)
        draw_while_nobody_reads(pty)
        end(pty)
        status = wait_exit_unread(pty.process)
        assert status == -number, how
        assert pty.settings_now() == pty.settings_before, how


def replayed_screen(data):
    """What a real terminal (tmux, 80x25) shows after receiving exactly `data`."""
    require_tmux()
    with tempfile.NamedTemporaryFile(suffix=".bytes") as file:
        file.write(data)
        file.flush()
        with Tmux(f"sh -c 'stty raw -echo; cat {file.name}; tmux wait-for -S replayed; "
                  "exec sleep 600'", 80, 25) as t:
            t.tmux("wait-for", "replayed")
            return t.rows()[:25]


def test_a_terminal_made_non_blocking_by_another_program_gets_every_byte():
    with Pty([SKALDOR]) as pty:
        # The descriptor is shared with the program: as if another program had set the flag.
        flags = fcntl.fcntl(pty.slave, fcntl.F_GETFL)
        fcntl.fcntl(pty.slave, fcntl.F_SETFL, flags | os.O_NONBLOCK)
        at_the_alter_prompt(pty)
        draw_while_nobody_reads(pty)
        pty.send(b"q\r")
        status = pty.wait_exit()
        assert status == 0
        assert pty.settings_now() == pty.settings_before
        want = subprocess.run([SKALDOR], input=EXAMPLE + b"Q\n", capture_output=True,
                              env=ENV).stdout.decode().split("\n")[:-1]
        want += [""] * (25 - len(want))
        got = replayed_screen(bytes(pty.output))
        assert got == want


def unread_pipe():
    """The write end of a pipe whose reader has already gone."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    return write_end


FAILED_OUTPUTS = [
    ("a full disk", lambda: os.open("/dev/full", os.O_WRONLY), 1,
     b"skaldor: cannot write the screen: No space left on device\n"),
    # The reader left early: the conventional end by SIGPIPE, quietly.
    ("a closed pipe", unread_pipe, -signal.SIGPIPE, b""),
]


@pytest.mark.parametrize("how,open_output,status,error", FAILED_OUTPUTS,
                         ids=[f[0] for f in FAILED_OUTPUTS])
def test_a_screen_that_cannot_be_written_is_not_a_success(how, open_output, status, error):
    output = open_output()
    try:
        result = subprocess.run([SKALDOR], input=b"146\n", stdout=output, stderr=subprocess.PIPE,
                                env=ENV, timeout=DEADLINE)
    finally:
        os.close(output)
    assert result.returncode == status, how
    assert result.stderr == error, how


def test_a_terminal_that_went_away_is_reported():
    # Keys from a pipe, the screen on a terminal that is not the controlling one (no SIGHUP):
    # once its other end is closed, every write fails.
    with Pty([SKALDOR], controlling=False) as pty:
        pty.process.kill()  # only its pseudo-terminal is wanted
        pty.process.wait()
        process = subprocess.Popen([SKALDOR], stdin=subprocess.PIPE, stdout=pty.slave,
                                   stderr=subprocess.PIPE, env=ENV)
        try:
            pty.wait_output(b"Frequency (MHz., else Quit) =")
            os.close(pty.master)
            _, error = process.communicate(b"146\n0\n", timeout=DEADLINE)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    assert process.returncode == 1
    assert error == b"skaldor: cannot write the screen: Input/output error\n"
