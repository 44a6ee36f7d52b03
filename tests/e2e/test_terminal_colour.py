"""Colours on a real terminal: the screen is light grey on black (SGR 37 on 40), set before anything
is erased or drawn, since erasing fills with the current background; NO_COLOR keeps the terminal's
own colours; and every way out gives the shell its own colours back before its prompt."""

import re
import shlex
import signal

from harness import (FREQUENCY_PROMPT, KEY_PROMPT, Pty, Tmux, binary_path,
                     require_tmux, wait_for)

SKALDOR = binary_path()
FREQUENCY = FREQUENCY_PROMPT.encode()
ANSWERS = b"146\r25\r0.5\r50\r3\r2\r50\r3\r2\rS\rA\r"
DEFAULT = (None, None)
GREY_ON_BLACK = (37, 40)

TOKEN = re.compile(rb"\x1b\[([0-9;?]*)([@-~])|(\n)|([\x20-\x7f\xc0-\xff])")


class Trace:
    """The colours in force wherever a cell takes its colour: a glyph drawn (`glyphs`), an erase
    or a line feed (`fills`), each with its offset; `sgr` lists every SGR's parameters."""

    def __init__(self, output, colours=DEFAULT, line_feeds_fill=True):
        self.glyphs, self.fills, self.sgr = [], [], []
        self.now = colours
        for token in TOKEN.finditer(output):
            parameters, final, line_feed, glyph = token.groups()
            if final == b"m":
                self.sgr.append((token.start(), parameters.decode()))
                self.apply(parameters.decode())
            elif final in (b"J", b"K", b"X") or (line_feed and line_feeds_fill):
                self.fills.append((token.start(), self.now))
            elif glyph:
                self.glyphs.append((token.start(), self.now))

    def apply(self, parameters):
        foreground, background = self.now
        for item in parameters.split(";"):
            n = int(item) if item else 0
            if n == 0:
                foreground, background = DEFAULT
            elif 30 <= n <= 37 or n == 39:
                foreground = None if n == 39 else n
            elif 40 <= n <= 47 or n == 49:
                background = None if n == 49 else n
            else:
                raise AssertionError(f"unexpected attribute {n} in SGR {parameters!r}")
        self.now = (foreground, background)


def expect_all(events, colours, what):
    assert events, f"no {what} at all"
    wrong = [(offset, seen) for offset, seen in events if seen != colours]
    assert not wrong, f"{what}, want {colours}"


def first_frame(env=None):
    with Pty([SKALDOR], env=env) as pty:
        end = pty.wait_output(FREQUENCY)
        pty.send(b"0\r")
        pty.wait_exit()
        return bytes(pty.output[:end + len(FREQUENCY)])


def test_the_first_frame_sets_grey_on_black_before_it_erases_or_draws():
    for name, env in [("UTF-8", None), ("ASCII", {"LANG": "C", "LC_ALL": "C"}),
                      ("NO_COLOR empty", {"NO_COLOR": ""})]:
        output = first_frame(env)
        trace = Trace(output)
        first_cell = min(offset for offset, _ in trace.fills + trace.glyphs)
        assert any(offset < first_cell for offset, _ in trace.sgr), f"{name}: colours set first"
        expect_all(trace.fills, GREY_ON_BLACK, f"{name}: erase")
        expect_all(trace.glyphs, GREY_ON_BLACK, f"{name}: glyph")
        assert len(trace.sgr) == 1, name


def test_no_color_keeps_the_terminals_own_colours():
    with Pty([SKALDOR], env={"NO_COLOR": "1"}) as pty:
        pty.wait_output(FREQUENCY)
        pty.send(ANSWERS + b"q\r")
        assert pty.wait_exit() == 0
        trace = Trace(bytes(pty.output))
    assert all(parameters in ("", "0") for _, parameters in trace.sgr), (
        f"only resets, saw {trace.sgr}")
    expect_all(trace.glyphs, DEFAULT, "glyph")
    expect_all(trace.fills, DEFAULT, "erase")


def expect_reset_at_the_end(output, how):
    """After the last colour set, a reset; everything erased, scrolled or written after it is in
    the terminal's colours, and so is what the shell writes next."""
    trace = Trace(output + b"\r\n$ ")
    assert trace.now == DEFAULT, f"{how}: the colours are reset at the end, SGR {trace.sgr}"
    reset = max(offset for offset, parameters in trace.sgr if parameters in ("", "0"))
    assert any(offset < reset and "37" in parameters for offset, parameters in trace.sgr), (
        f"{how}: the screen was drawn in colour first")
    after = [(offset, seen) for offset, seen in trace.fills + trace.glyphs if offset > reset]
    expect_all(after, DEFAULT, f"{how}: what follows the reset")


def test_every_way_out_resets_the_colours_before_the_prompt():
    def press_until_end(pty, key):
        pty.wait_output(KEY_PROMPT.encode())
        while pty.process.poll() is None:  # keys typed during the report's pause are dropped
            pty.send(key)
            pty.read_available(0.1)

    cases = [
        ("frequency 0", lambda p: p.send(b"0\r"), 0),
        ("Q at the alter prompt", lambda p: p.send(ANSWERS + b"q\r"), 0),
        ("error report", lambda p: (p.send(b"146\r0\r"), press_until_end(p, b"x")), 0),
        ("Ctrl+C", lambda p: p.send(b"\x03"), -signal.SIGINT),
        ("Ctrl+\\", lambda p: p.send(b"\x1c"), -signal.SIGQUIT),
        ("SIGTERM", lambda p: p.process.send_signal(signal.SIGTERM), -signal.SIGTERM),
        ("SIGHUP", lambda p: p.process.send_signal(signal.SIGHUP), -signal.SIGHUP),
        ("SIGSEGV", lambda p: p.process.send_signal(signal.SIGSEGV), -signal.SIGSEGV),
    ]
    for rows in (25, 30, 24):
        for how, leave, status in cases:
            with Pty([SKALDOR], rows=rows) as pty:
                pty.wait_output(FREQUENCY)
                pty.send(b"14")
                pty.wait_output(b"4")
                pty.send(b"\b\b")
                leave(pty)
                got = pty.wait_exit()
                assert got == status, f"{how}, {rows} rows"
                expect_reset_at_the_end(bytes(pty.output), f"{how}, {rows} rows")


def test_a_suspend_resets_the_colours_and_the_resume_sets_them_again():
    # On a bare pseudo-terminal the program's group is orphaned, so the stop is skipped: the
    # terminal is given back and taken again at once, as after a stop and `fg`.
    with Pty([SKALDOR]) as pty:
        pty.wait_output(FREQUENCY)
        start = len(pty.output)
        pty.send(b"\x1a")
        redrawn = pty.wait_output(FREQUENCY, start)
        released = bytes(pty.output[start:redrawn])
        trace = Trace(released, GREY_ON_BLACK)
        assert [parameters for _, parameters in trace.sgr] == ["0", "0;37;40"], (
            "reset on the way out, set again for the redraw")
        set_again = trace.sgr[-1][0]
        expect_all([f for f in trace.fills if f[0] < set_again], DEFAULT, "the release's erase")
        expect_all([f for f in trace.fills if f[0] > set_again], GREY_ON_BLACK, "the redraw's erase")
        pty.send(b"0\r")
        pty.wait_exit()
        expect_reset_at_the_end(bytes(pty.output), "after the resume")


def test_a_terminal_shows_the_screen_in_grey_on_black_and_the_shell_in_its_own_colours():
    require_tmux()
    command = f"{shlex.quote(SKALDOR)}; printf '[exit %s]' \"$?\"; exec sleep 600"
    # An empty NO_COLOR asks for nothing, and keeps one set where the tests run from reaching it.
    with Tmux(f"sh -c {shlex.quote(command)}", 80, 26, env={"NO_COLOR": ""}) as t:
        wait_for(lambda: t.row(3).startswith(FREQUENCY.decode()), "the first frame")
        t.text("0")
        t.keys("Enter")
        wait_for(lambda: t.row(26) == "[exit 0]", "the exit status below the screen")
        # The pane as the terminal holds it, every character with the colours it was drawn in.
        capture = t.tmux("capture-pane", "-p", "-e").encode()
        lines = capture.split(b"\n")
        screen_end = len(b"\n".join(lines[:25]))
        trace = Trace(capture, line_feeds_fill=False)
        on_screen = [(o, c) for o, c in trace.glyphs if o < screen_end and capture[o:o + 1] != b" "]
        below = [(o, c) for o, c in trace.glyphs if o > screen_end and capture[o:o + 1] != b" "]
        expect_all(on_screen, GREY_ON_BLACK, "a character of the screen")
        expect_all(below, DEFAULT, "a character of the shell's line")
