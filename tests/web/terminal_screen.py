"""The native program on a real terminal (a private tmux server), fed the bytes a terminal sends
for keys: what the terminal front end shows for them."""

import os
import shlex
import shutil
import subprocess
import tempfile
import time

from screen_page import GLYPH


class TerminalScreen:
    def __init__(self, skaldor):
        if shutil.which("tmux") is None:
            import pytest
            pytest.skip("tmux is not installed")
        self.dir = tempfile.mkdtemp(prefix="skaldor-web-")
        self.socket = os.path.join(self.dir, "tmux.sock")
        command = f"{shlex.quote(skaldor)}; exec sleep 600"
        self.tmux("new-session", "-d", "-x", "80", "-y", "25", "-e", "LANG=C.UTF-8",
                  "-e", f"HOME={self.dir}", f"sh -c {shlex.quote(command)}")
        self.tmux("set-option", "-g", "status", "off")
        self.stable(lambda rows: len(rows) > 2 and rows[2].startswith("Frequency"))

    def tmux(self, *args):
        result = subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null", *args],
                                stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                timeout=15)
        assert result.returncode == 0, f"tmux {args}: {result.stderr}"
        return result.stdout

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], stdin=subprocess.DEVNULL,
                       capture_output=True)
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def send(self, data):
        """Bytes as the terminal sends them for typed keys, all at once."""
        self.tmux("send-keys", "-H", *(f"{byte:02x}" for byte in data))

    def rows(self):
        """The 25 rows, trailing blanks removed, the glyph taken as either phase."""
        text = self.tmux("capture-pane", "-p")
        return [line.replace(GLYPH, " ").rstrip() for line in text.split("\n")][:25]

    def stable(self, ready=lambda rows: True, deadline=10.0):
        """The rows once `ready` holds and nothing changes for half a second."""
        end = time.monotonic() + deadline
        last = None
        since = time.monotonic()
        while time.monotonic() < end:
            rows = self.rows()
            if rows != last:
                last, since = rows, time.monotonic()
            elif ready(rows) and time.monotonic() - since >= 0.5:
                return rows
            time.sleep(0.05)
        raise AssertionError("the terminal did not settle:\n" + "\n".join(last or []))
