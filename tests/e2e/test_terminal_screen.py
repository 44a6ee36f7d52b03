"""The program on a real terminal (tmux): what the user sees while typing, resizing and leaving."""

import shlex

from harness import (
    EXAMPLE_ANSWERS, EXAMPLE_ROWS, FREQUENCY_PROMPT, GLYPH, HEADER, KEY_PROMPT, PARAMETER_PROMPTS,
    TITLE, Tmux, binary_path, field, wait_for)

SKALDOR = binary_path()


def program(width=80, height=26):
    """The program in a window, with the exit status printed where the cursor is left."""
    command = f"{shlex.quote(SKALDOR)}; printf '[exit %s]' \"$?\"; exec sleep 600"
    return Tmux(f"sh -c {shlex.quote(command)}", width, height)


def wait_for_program(t):
    """The first frame: the program (and the calculator in it) is up."""
    wait_for(lambda: t.row(1) == TITLE and t.row(3).startswith(FREQUENCY_PROMPT),
             "the first frame")


def answer(t, *texts):
    """Types answers, each with Enter. Keys are taken in order, so no need to wait in between."""
    for text in texts:
        t.text(text)
        t.keys("Enter")


def test_first_frame():
    with program() as t:
        wait_for_program(t)
        # The whole window: the title, the prompt with the glyph in its field, nothing else.
        window = {n: "" for n in range(1, 27)}
        window.update({1: TITLE, 3: field(FREQUENCY_PROMPT, GLYPH)})
        t.wait_rows(window)
        assert t.display("#{cursor_flag}") == "0", "the cursor is hidden while running"
        # The glyph blinks at column 39: it shows, then it is blank, then it shows again.
        wait_for(lambda: t.cell(3, 39) == GLYPH, "the glyph")
        wait_for(lambda: t.cell(3, 39) == " ", "the glyph's blank phase")
        wait_for(lambda: t.cell(3, 39) == GLYPH, "the glyph again")


def test_typing_echo_backspace_arrow_and_esc():
    with program() as t:
        wait_for_program(t)
        t.text("14")
        wait_for(lambda: t.row(3)[38:40] == "14", "the echo of 14")
        wait_for(lambda: t.cell(3, 41) == GLYPH, "the glyph after the text")
        # Backspace takes the 4 back; it vanishes from the screen at the next blink.
        t.keys("BSpace")
        wait_for(lambda: t.cell(3, 40) != "4", "the 4 erased")
        t.text("6")
        t.keys("Enter")
        t.wait_row(5, HEADER)
        assert t.row(3) == field(FREQUENCY_PROMPT, "16")
        answer(t, *EXAMPLE_ANSWERS[1:4])
        # Parameter 4: Esc shows as its PC glyph, Left as character 0 (a blank) and K.
        t.keys("Escape")
        t.keys("Left")
        t.text("3")
        wait_for(lambda: t.row(10)[38:42] == "\u2190 K3", "Esc and Left echoed as glyphs")
        t.keys("Enter")
        t.wait_row(10, field(PARAMETER_PROMPTS[3], "\u2190 K3         0.0"))


def test_window_of_80x24_and_resizes():
    with program(80, 24) as t:
        wait_for_program(t)
        answer(t, *EXAMPLE_ANSWERS)
        # The alter prompt's field is open on row 21: everything up to it must match.
        screen = {n: line for n, line in enumerate(EXAMPLE_ROWS, 1)}
        t.wait_rows(screen)

        t.resize(100, 30)
        t.wait_rows(screen)
        assert all(line == "" for line in t.rows()[21:30]), "rows below the screen stay blank"

        t.resize(60, 20)
        t.wait_rows({1: "Window too small.", 2: "Needs 80x24, is 60x20."})
        t.text("5")  # keys are still taken while the window is too small
        t.keys("Enter")

        t.resize(80, 24)
        t.wait_row(11, PARAMETER_PROMPTS[4])
        t.wait_row(21, field("", "5"))
        for n in (1, 3, 5, 7, 18):
            t.wait_row(n, EXAMPLE_ROWS[n - 1])


def test_exit_leaves_the_screen_with_the_prompt_below():
    with program(80, 26) as t:
        wait_for_program(t)
        answer(t, *EXAMPLE_ANSWERS, "Q")
        expected = EXAMPLE_ROWS + [field("", "Q")]
        wait_for(lambda: t.row(26) == "[exit 0]", "the exit status below the screen")
        rows = t.rows()
        for n in range(1, 26):
            want = expected[n - 1] if n <= len(expected) else ""
            assert rows[n - 1] == want, f"row {n}\n" + t.dump()
        assert t.display("#{cursor_flag}") == "1", "the cursor is shown again"


def test_frequency_zero_ends_at_once():
    with program(80, 26) as t:
        wait_for_program(t)
        t.text("0")
        t.keys("Enter")
        wait_for(lambda: t.row(26) == "[exit 0]", "the exit status")
        assert t.row(3) == field(FREQUENCY_PROMPT, "0")
        assert all(line == "" for line in t.rows()[3:25]), t.dump()


def test_error_report_waits_for_a_key():
    with program(80, 26) as t:
        wait_for_program(t)
        answer(t, "146", "0")  # a power of 0 W has no logarithm
        wait_for(lambda: t.row(9) == KEY_PROMPT, "the report\n" + t.dump())
        assert t.row(7) == field(PARAMETER_PROMPTS[0], "0")
        assert t.row(8).startswith(
            "Illegal function call in line 80 of module SKALDOR1 at address ")
        # Keys typed during the report's short pause are discarded, so keep pressing one.
        def pressed_and_ended():
            t.keys("x")
            return t.row(26).startswith("[exit 0]")  # keys sent after the end echo behind it
        wait_for(pressed_and_ended, "the end after a key")
        assert t.row(9) == KEY_PROMPT, "the report stays on the screen"

