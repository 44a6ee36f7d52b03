"""The native program on a real terminal (tests/shared/tmux_terminal.py, the end-to-end tests'
terminal), fed the bytes a terminal sends for keys: what the terminal front end shows for them."""

import shlex

from screen_page import GLYPH
from tmux_terminal import Tmux, require_tmux


class TerminalScreen(Tmux):
    def __init__(self, skaldor):
        require_tmux()
        # The shell stays, so that the last screen of a run that ended can still be read.
        command = f"{shlex.quote(skaldor)}; exec sleep 600"
        super().__init__(f"sh -c {shlex.quote(command)}")
        self.stable(lambda rows: len(rows) > 2 and rows[2].startswith("Frequency"))

    def send(self, data):
        """Bytes as the terminal sends them for typed keys, all at once."""
        self.send_bytes(data)

    def rows(self):
        """The 25 rows, trailing blanks removed, the glyph taken as either phase."""
        return [row.replace(GLYPH, " ").rstrip() for row in super().rows()][:25]
