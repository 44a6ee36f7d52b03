"""Alt+letter and Alt+digit, sent by terminals as Esc followed at once by the key: each is one key,
character 0 and the key's scan code, echoed through the print rules like any other key. Parameter
fields refuse only the keys whose echo would move the position: Alt+A and Alt+S (scan codes 30
and 31 move up and down)."""

import os
import shlex
import subprocess

from harness import (GLYPH, HEADER, PARAMETER_PROMPTS, TITLE, FREQUENCY_PROMPT, Tmux,
                     binary_path, field, require_tmux, wait_for)

SKALDOR = binary_path()
# Alt+Q is 0 and 16 (a blank and "►"), Alt+1 is 0 and 120 ("x"), Alt+P is 0 and 25 ("↓").
SCREEN = [
    TITLE,
    "",
    field(FREQUENCY_PROMPT, "1 \u25ba x"),
    "",
    HEADER,
    "",
    field(PARAMETER_PROMPTS[0], "25 \u2193        14.0"),
]


def piped(data):
    result = subprocess.run([SKALDOR], input=data, capture_output=True, timeout=30,
                            env={"LANG": "C.UTF-8", "PATH": os.environ.get("PATH", "")})
    assert result.returncode == 0
    return result.stdout.decode().split("\n")[:-1]


def expect_screen(got, want):
    assert got == want


def test_piped_alt_keys_echo_as_character_0_and_the_scan_code():
    # Frequency 1 (character 0 ends the number); 25 W with Alt+A refused and Alt+P taken; then
    # the input ends with parameter 2's field open.
    expect_screen(piped(b"1\x1bq\x1b1\n25\x1ba\x1bP\n"),
                  SCREEN + [field(PARAMETER_PROMPTS[1], GLYPH)])


def test_piped_alt_a_moves_up_where_a_field_may_move():
    # The frequency field refuses nothing: 0 is a blank, 30 moves up a row, and the 2 lands there.
    # The header follows the print position, one row higher; parameter 1 has its own row.
    expect_screen(piped(b"1\x1ba2\n"), [TITLE, " " * 40 + "2", field(FREQUENCY_PROMPT, "1"),
                                         HEADER, "", "", field(PARAMETER_PROMPTS[0], GLYPH)])


def test_a_terminal_sends_alt_keys_as_esc_and_the_key_at_once():
    require_tmux()
    command = f"{shlex.quote(SKALDOR)}; exec sleep 600"
    with Tmux(f"sh -c {shlex.quote(command)}", 80, 25) as t:
        wait_for(lambda: t.row(3).startswith(FREQUENCY_PROMPT), "the first frame")
        t.text("1")
        t.keys("M-q", "M-1", "Enter")
        t.text("25")
        t.keys("M-a", "M-P", "Enter")
        # A lone Esc, decided by the wait, and a letter typed after it stay two keys.
        t.keys("Escape")
        wait_for(lambda: t.row(8)[38:39] == "\u2190", "the lone Esc echoed\n" + t.dump())
        t.text("x")
        want = SCREEN + [field(PARAMETER_PROMPTS[1], "\u2190X" + GLYPH)]
        t.wait_rows({n: row for n, row in enumerate(want + [""] * (25 - len(want)), 1)})
