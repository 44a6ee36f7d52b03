"""Helpers for the end-to-end tests: the real binary on a real terminal.

Tmux gives a terminal whose screen can be read back (capture-pane; tests/shared/tmux_terminal.py,
which the browser tests use too); a bare pseudo-terminal gives the exact bytes the program writes
and the terminal settings before and after it runs. Every wait polls with a deadline, so a slow
machine only makes a test slower, never flaky.
"""

import fcntl
import os
import resource
import select
import subprocess
import termios
import time

from tmux_terminal import DEADLINE, Tmux, require_tmux, wait_for  # noqa: F401 (for the tests)

# What the program shows, as the tests expect to see it.
TITLE = "SKALDOR - v. 3.041 - 1/9/94   by: skaldor contributors"
FREQUENCY_PROMPT = "Frequency (MHz., else Quit) ="
HEADER = "No. System Parameter                 Spec.      Gain/Loss (dB.)"
PARAMETER_PROMPTS = [
    " 1  Xmtr #1: Power Out (W.)",
    " 2  Rcvr #2: Sensitivity (uV.)",
    " 3  Sta #1: Ant Height (ft.)",
    " 4  Sta #1: Antenna Gain (dB.)",
    " 5  Sta #1: Coax Loss (Db.)",
    " 6  Sta #2: Ant Height (ft.)",
    " 7  Sta #2: Antenna Gain (dB.)",
    " 8  Sta #2: Coax Loss (dB.)",
    " 9  Terrain (C/S/R) (dB.)",
    " 10 Surface (M/A/F) (dB.)",
]
ALTER_PROMPT = "Alter parameter No., F=Freq. or Q=Quit"
KEY_PROMPT = "Hit any key to return to system"
GLYPH = "\u2591"  # the entry field's blinking block, character 176
FIELD_COLUMN = 39  # where every entry field opens


def field(prompt, text):
    """A row with an entry field: the prompt, then `text` from the field's column on."""
    return prompt.ljust(FIELD_COLUMN - 1) + text


# The worked example: 146 MHz and the ten parameters, as typed, and the screen they leave (rows
# 1 to 20; the alter prompt's field opens on row 21).
EXAMPLE_ANSWERS = ["146", "25", "0.5", "50", "3", "2", "50", "3", "2", "S", "A"]
EXAMPLE_ROWS = [
    TITLE,
    "",
    field(FREQUENCY_PROMPT, "146"),
    "",
    HEADER,
    "",
    " 1  Xmtr #1: Power Out (W.)           25          14.0",
    " 2  Rcvr #2: Sensitivity (uV.)        0.5         27.0",
    " 3  Sta #1: Ant Height (ft.)          50          18.1",
    " 4  Sta #1: Antenna Gain (dB.)        3            3.0",
    " 5  Sta #1: Coax Loss (Db.)           2           -2.0",
    " 6  Sta #2: Ant Height (ft.)          50          18.1",
    " 7  Sta #2: Antenna Gain (dB.)        3            3.0",
    " 8  Sta #2: Coax Loss (dB.)           2           -2.0",
    " 9  Terrain (C/S/R) (dB.)             S           -3.0",
    " 10 Surface (M/A/F) (dB.)             A           -3.0",
    "",
    "Range (mi.) =   21.9            System Gain (dB.) =   73.1",
    "",
    ALTER_PROMPT,
]


def typed(answers, enter="\n"):
    """The answers as keys, each followed by `enter`."""
    return "".join(answer + enter for answer in answers).encode()


def binary_path():
    """The skaldor under test: `--skaldor PATH` on the pytest command line (see conftest.py)."""
    path = os.environ.get("SKALDOR_BINARY", "")
    if not path:
        raise RuntimeError("no binary to test: run pytest with --skaldor PATH")
    path = os.path.abspath(path)
    if not os.access(path, os.X_OK):
        raise RuntimeError(f"not an executable: {path}")
    return path


class Pty:
    """The program on a bare pseudo-terminal whose settings and output bytes the test sees."""

    def __init__(self, argv, rows=25, columns=80, env=None, controlling=True):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ,
                    rows.to_bytes(2, "little") + columns.to_bytes(2, "little") + bytes(4))
        self.settings_before = termios.tcgetattr(self.slave)
        environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8",
                       "TERM": "xterm"}
        environment.update(env or {})

        def become_session_leader():
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        # Without a controlling terminal (no signal keys) the start is cheaper to measure.
        self.process = subprocess.Popen(
            argv, stdin=self.slave, stdout=self.slave, stderr=self.slave, env=environment,
            start_new_session=True, preexec_fn=become_session_leader if controlling else None)
        self.output = bytearray()

    def read_available(self, timeout=0.0):
        """Reads whatever the program wrote within `timeout` seconds."""
        end = time.monotonic() + timeout
        while True:
            left = max(0.0, end - time.monotonic())
            ready, _, _ = select.select([self.master], [], [], left)
            if not ready:
                return
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.output += chunk
            timeout = 0.0
            end = time.monotonic()

    def wait_output(self, data, start=0, deadline=DEADLINE):
        """Waits until `data` appears in the output after offset `start`; returns its offset."""
        end = time.monotonic() + deadline
        while True:
            found = self.output.find(data, start)
            if found >= 0:
                return found
            if time.monotonic() > end:
                raise TimeoutError(
                    f"timed out waiting for {data!r}; got {bytes(self.output[-300:])!r}")
            self.read_available(0.05)

    def send(self, data):
        os.write(self.master, data)

    def wait_exit(self, deadline=DEADLINE):
        end = time.monotonic() + deadline
        while self.process.poll() is None:
            if time.monotonic() > end:
                self.process.kill()
                raise TimeoutError("the program did not end")
            self.read_available(0.05)
        self.read_available(0.05)
        return self.process.returncode

    def settings_now(self):
        return termios.tcgetattr(self.slave)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for fd in (self.master, self.slave):
            try:
                os.close(fd)
            except OSError:
                pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


COMMANDS = ("range", "sweep", "solve")


def resize(pty, rows):
    """Sets the pseudo-terminal's window to `rows` rows of 80 columns."""
    fcntl.ioctl(pty.slave, termios.TIOCSWINSZ,
                rows.to_bytes(2, "little") + (80).to_bytes(2, "little") + bytes(4))


def terminal_full(pty):
    """True when the terminal takes no more output: what the program writes now has to wait."""
    return not select.select([], [pty.slave], [], 0)[1]


MORE_FRAMES = 20  # whole frames of about 1 kB each, drawn once the terminal is full


def draw_while_nobody_reads(pty):
    """Stops reading the terminal and makes the program redraw the whole screen again and again
    (a resize redraws everything) until the terminal is full, then some more. Ends on 25 rows."""
    end = time.monotonic() + DEADLINE
    n = 0
    while not terminal_full(pty):
        if time.monotonic() > end:
            raise TimeoutError("the terminal never filled")
        resize(pty, 26 if n % 2 == 0 else 25)
        n += 1
        time.sleep(0.005)  # paces the resizes, so that each one is drawn
    for n in range(MORE_FRAMES):
        resize(pty, 26 if n % 2 == 0 else 25)
        time.sleep(0.005)
    resize(pty, 25)


def mistake_text(args, message):
    """Standard error after a mistake: its line, then the line that says where to read more."""
    first = args[0] if args else ""
    first = first.decode(errors="replace") if isinstance(first, bytes) else first
    help_ = f"skaldor {first} --help" if first in COMMANDS else "skaldor --help"
    return f"skaldor: {message}\nTry '{help_}'.\n"
