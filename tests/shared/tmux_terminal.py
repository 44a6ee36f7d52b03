"""A real terminal whose screen can be read back: a private tmux server with one window of a given
size, for the end-to-end tests, the browser tests (the native program beside the page) and the
benchmarks. Every wait polls with a deadline, so a slow machine only makes a test slower, never
flaky."""

import os
import shutil
import subprocess
import tempfile
import time

DEADLINE = 15.0  # seconds for any one thing to show up


def wait_for(predicate, what, deadline=DEADLINE):
    """Polls `predicate` until it returns a true value, which is returned."""
    end = time.monotonic() + deadline
    last = None
    while True:
        last = predicate()
        if last:
            return last
        if time.monotonic() > end:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(0.02)


def require_tmux():
    if shutil.which("tmux") is None:
        import pytest  # here, so that the benchmarks can use this module without pytest

        pytest.skip("tmux is not installed")


class Tmux:
    """A private tmux server with one window of a given size, running `command` (a shell
    command line) in its one pane."""

    def __init__(self, command, width=80, height=25, env=None):
        self.dir = tempfile.mkdtemp(prefix="skaldor-tmux-")
        self.socket = os.path.join(self.dir, "tmux.sock")
        environment = {"LANG": "C.UTF-8", "LC_ALL": "", "HOME": self.dir}
        environment.update(env or {})
        options = []
        for name, value in environment.items():
            options += ["-e", f"{name}={value}"]
        self.tmux("new-session", "-d", "-x", str(width), "-y", str(height), *options, command)
        self.tmux("set-option", "-g", "status", "off")
        self.tmux("set-option", "-g", "remain-on-exit", "on")

    def tmux(self, *args):
        result = subprocess.run(
            ["tmux", "-S", self.socket, "-f", "/dev/null", *args],
            stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=DEADLINE)
        if result.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], stdin=subprocess.DEVNULL,
                       capture_output=True)
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def rows(self):
        """The visible rows of the pane, trailing blanks removed."""
        text = self.tmux("capture-pane", "-p")
        return [line.rstrip() for line in text.split("\n")]

    def row(self, number):
        rows = self.rows()
        return rows[number - 1] if number <= len(rows) else ""

    def cell(self, row, column):
        line = self.row(row)
        return line[column - 1] if column <= len(line) else " "

    def keys(self, *keys):
        """Keys by tmux's names ("Enter", "C-c") or as text, one argument each."""
        self.tmux("send-keys", *keys)

    def text(self, text):
        """Text typed as it is, no key names read in it."""
        self.tmux("send-keys", "-l", text)

    def send_bytes(self, data):
        """Bytes as the terminal sends them for typed keys, all at once."""
        self.tmux("send-keys", "-H", *(f"{byte:02x}" for byte in data))

    def display(self, fmt):
        return self.tmux("display-message", "-p", fmt).strip()

    def resize(self, width, height):
        self.tmux("resize-window", "-x", str(width), "-y", str(height))

    def wait_row(self, number, expected, deadline=DEADLINE):
        try:
            return wait_for(lambda: self.row(number) == expected, f"row {number}", deadline)
        except TimeoutError:
            raise TimeoutError(f"row {number} is {self.row(number)!r}, want {expected!r}\n"
                               + self.dump()) from None

    def wait_rows(self, expected, deadline=DEADLINE):
        """Waits until the given rows ({number: text}) all show."""
        def matches():
            rows = self.rows()
            return all((rows[n - 1] if n <= len(rows) else "") == text
                       for n, text in expected.items())
        try:
            wait_for(matches, "the screen", deadline)
        except TimeoutError:
            raise TimeoutError("screen differs, want\n" + "\n".join(
                f"{n:2}|{t}" for n, t in sorted(expected.items())) + "\n" + self.dump()) from None

    def stable(self, ready=lambda rows: True, deadline=10.0, quiet=0.5):
        """The rows once `ready` holds and nothing has changed for `quiet` seconds."""
        end = time.monotonic() + deadline
        last = None
        since = time.monotonic()
        while time.monotonic() < end:
            rows = self.rows()
            if rows != last:
                last, since = rows, time.monotonic()
            elif ready(rows) and time.monotonic() - since >= quiet:
                return rows
            time.sleep(0.05)
        raise TimeoutError("the terminal did not settle:\n" + "\n".join(last or []))

    def dump(self):
        return "screen:\n" + "\n".join(f"{n:2}|{line}" for n, line in enumerate(self.rows(), 1))
