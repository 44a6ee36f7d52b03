"""Piped mode: bytes in on standard input, the final screen out as text on standard output."""

import array
import fcntl
import os
import signal
import subprocess
import termios

from harness import (
    EXAMPLE_ANSWERS, EXAMPLE_ROWS, FREQUENCY_PROMPT, GLYPH, HEADER, PARAMETER_PROMPTS, TITLE,
    binary_path, field, typed, wait_for)

SKALDOR = binary_path()
EXAMPLE = typed(EXAMPLE_ANSWERS)


def run(stdin_bytes):
    result = subprocess.run([SKALDOR], input=stdin_bytes, capture_output=True, timeout=30,
                            env={"LANG": "C", "PATH": os.environ.get("PATH", "")})
    return result.returncode, result.stdout


def expect_screen(stdin_bytes, rows):
    status, out = run(stdin_bytes)
    want = "".join(row + "\n" for row in rows).encode()
    assert out == want, f"for {stdin_bytes!r}"
    assert status == 0, f"for {stdin_bytes!r}"


def test_a_whole_session_ends_by_q():
    expect_screen(EXAMPLE + b"Q\n", EXAMPLE_ROWS + [field("", "Q")])


def test_line_ends_lf_cr_lf_and_cr_alone_are_each_one_enter():
    rows = EXAMPLE_ROWS[:8] + [field(PARAMETER_PROMPTS[2], GLYPH)]
    expect_screen(b"146\r25\r\n0.5\n", rows)


def test_end_of_input_ends_with_the_field_left_as_it_was():
    expect_screen(b"146\n25", EXAMPLE_ROWS[:6] + [field(PARAMETER_PROMPTS[0], "25" + GLYPH)])
    expect_screen(b"", [TITLE, "", field(FREQUENCY_PROMPT, GLYPH)])


def test_frequency_zero_or_less_quits():
    for answer in (b"0\n", b"-5\n", b"q\n", b"\n"):
        shown = answer.strip().decode().upper()
        expect_screen(answer, [TITLE, "", field(FREQUENCY_PROMPT, shown).rstrip()])


def test_escape_sequences_utf8_and_a_final_esc_are_decoded_without_waiting():
    # é, Left (0 and K: a blank and "K"), x upper-cased, then an Esc that ends the input.
    expect_screen("é\x1b[Dx\x1b".encode(), [TITLE, "", field(FREQUENCY_PROMPT, "é KX\u2190" + GLYPH)])
    # DEL is Backspace; modified keys and paste markers leave nothing.
    expect_screen(b"1\x7f2\x1b[1;5A\x1b[200~\x1b[201~\n", EXAMPLE_ROWS[:2] +
                  [field(FREQUENCY_PROMPT, "2"), "", HEADER, "", field(PARAMETER_PROMPTS[0], GLYPH)])


def test_an_error_report_ends_without_a_key_wait():
    expect_screen(b"146\n0\n", EXAMPLE_ROWS[:6] + [
        field(PARAMETER_PROMPTS[0], "0"),
        "Illegal function call in line 80 of module SKALDOR1 at address 1C4E:0630"])


def test_restart_by_f_clears_the_screen():
    expect_screen(EXAMPLE + b"F\n", [TITLE, "", field(FREQUENCY_PROMPT, GLYPH)])


def unread(pipe):
    count = array.array("i", [0])
    fcntl.ioctl(pipe.fileno(), termios.FIONREAD, count)
    return count[0]


def test_an_interrupt_prints_the_screen_and_keeps_its_status():
    process = subprocess.Popen([SKALDOR], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        process.stdin.write(b"146\n")
        process.stdin.flush()
        # Once the pipe is drained the program has read all of it; signals wait until it has
        # also handled what it read.
        wait_for(lambda: unread(process.stdin) == 0, "the input read")
        process.send_signal(signal.SIGINT)
        out, _ = process.communicate(timeout=15)
    finally:
        if process.poll() is None:
            process.kill()
    assert process.returncode == -signal.SIGINT
    want = "".join(row + "\n" for row in EXAMPLE_ROWS[:6] +
                   [field(PARAMETER_PROMPTS[0], GLYPH)]).encode()
    assert out == want


def test_input_from_dev_null_ends_at_once():
    result = subprocess.run([SKALDOR], stdin=subprocess.DEVNULL, capture_output=True, timeout=15)
    assert result.returncode == 0
    assert result.stdout.decode().startswith(TITLE)

