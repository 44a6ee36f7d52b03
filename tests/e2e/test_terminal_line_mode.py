"""A terminal read as lines: keys typed on a terminal while the screen goes elsewhere (a pipe, a
file), or onto a dumb terminal. The terminal stays in its own line mode, Ctrl+D at the start of a
line is the end of the input, and the final screen comes out as text, as through a pipe."""

import os
import subprocess
import tempfile
import termios
import time

import pytest

from harness import DEADLINE, Pty, binary_path

SKALDOR = binary_path()
ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", "TERM": "xterm"}
MAX_CPU_SECONDS = 0.25  # the whole run takes a few milliseconds; a busy loop burns a core


def piped_screen(keys):
    """The final screen of the same keys through a pipe."""
    return subprocess.run([SKALDOR], input=keys, capture_output=True, env=ENV,
                          timeout=DEADLINE).stdout


def cpu_seconds(pid):
    with open(f"/proc/{pid}/schedstat") as f:  # nanoseconds on a CPU, kept while a zombie
        return int(f.read().split()[0]) / 1e9


def wait_exit_checking_cpu(process):
    """Waits for the end without reaping it, so that its CPU time can still be read; fails as
    soon as the program has used more CPU than a whole run needs."""
    end = time.monotonic() + DEADLINE
    while not os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT):
        used = cpu_seconds(process.pid)
        assert used < MAX_CPU_SECONDS, f"{used:.2f} s of CPU while waiting for input: it spins"
        if time.monotonic() > end:
            raise TimeoutError("the program did not end")
        time.sleep(0.02)
    used = cpu_seconds(process.pid)
    assert used < MAX_CPU_SECONDS
    return process.wait()


@pytest.mark.parametrize("output", ["pipe", "file"])
def test_ctrl_d_ends_input_typed_on_a_terminal_like_the_end_of_a_pipe(output):
    master, slave = os.openpty()
    before = termios.tcgetattr(slave)
    with tempfile.TemporaryFile() as file:
        stdout = subprocess.PIPE if output == "pipe" else file
        process = subprocess.Popen([SKALDOR], stdin=slave, stdout=stdout, env=ENV)
        try:
            # The line, then Ctrl+D at the start of the next one.
            os.write(master, b"146\n")
            os.write(master, before[6][termios.VEOF])
            status = wait_exit_checking_cpu(process)
            if output == "pipe":
                screen = process.stdout.read()
            else:
                file.seek(0)
                screen = file.read()
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            if process.stdout:
                process.stdout.close()
            after = termios.tcgetattr(slave)
            os.close(master)
            os.close(slave)
    assert status == 0
    assert screen == piped_screen(b"146\n")
    assert after == before


# Keys typed on a dumb terminal, ended by Ctrl+D or by the program itself.
DUMB_ENDS = [
    ("Ctrl+D", b"146\n\x04", b"146\n"),
    ("an error report", b"146\n0\n", b"146\n0\n"),
]


@pytest.mark.parametrize("how,typed,keys", DUMB_ENDS, ids=[d[0] for d in DUMB_ENDS])
def test_a_dumb_terminal_gets_no_escapes_and_the_final_screen_as_text(how, typed, keys):
    with Pty([SKALDOR], env={"TERM": "dumb"}) as pty:
        pty.send(typed)
        status = pty.wait_exit()
        output = bytes(pty.output)
        assert status == 0, how
        assert b"\x1b" not in output, how
        # The terminal echoes the lines as they are typed; the screen follows at the end.
        screen = piped_screen(keys).replace(b"\n", b"\r\n")
        assert output.endswith(screen), how
        assert b"Hit any key" not in output, how
        assert pty.settings_now() == pty.settings_before, how
