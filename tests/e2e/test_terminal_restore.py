"""Every way out gives the terminal back exactly as it was: the program on a bare pseudo-terminal,
its settings compared before and after, and its output bytes checked for the modes it set."""

import os
import re
import select
import signal
import subprocess
import termios

import pytest

from harness import Pty, binary_path

SKALDOR = binary_path()
HIDE = b"\x1b[?25l"
SHOW = b"\x1b[?25h"
WRAP_OFF = b"\x1b[?7l"
WRAP_ON = b"\x1b[?7h"


def started(rows=25):
    pty = Pty([SKALDOR], rows=rows)
    pty.wait_output(b"Frequency (MHz., else Quit) =")
    return pty


def expect_restored(pty, how):
    output = bytes(pty.output)
    assert pty.settings_now() == pty.settings_before, how
    assert output.rfind(SHOW) > output.rfind(HIDE), f"{how}: cursor shown at the end"
    assert output.rfind(WRAP_ON) > output.rfind(WRAP_OFF), f"{how}: autowrap back on"
    modes = set(re.findall(rb"\x1b\[\?(\d+)[hl]", output))
    assert modes <= {b"25", b"7"}, how
    assert b"\x1b[?1049" not in output, how


# Every signal whose default action ends the process, and how it is delivered. The program
# restores the terminal and ends by that same signal, so that a caller sees how it ended.
KEYS = {signal.SIGINT: b"\x03", signal.SIGQUIT: b"\x1c"}
TERMINATING = [signal.SIGINT, signal.SIGQUIT, signal.SIGTERM, signal.SIGHUP, signal.SIGUSR1,
               signal.SIGUSR2, signal.SIGALRM, signal.SIGVTALRM, signal.SIGPROF, signal.SIGXCPU,
               signal.SIGXFSZ, signal.SIGPIPE, signal.SIGIO, signal.SIGPWR, signal.SIGSTKFLT,
               signal.SIGRTMIN, signal.SIGRTMAX]
# Faults: restored from the handler itself, with no final frame.
CRASHING = [signal.SIGSEGV, signal.SIGABRT, signal.SIGBUS, signal.SIGFPE, signal.SIGILL,
            signal.SIGTRAP, signal.SIGSYS]


def signal_name(number):
    return {signal.SIGINT: "Ctrl+C", signal.SIGQUIT: "Ctrl+\\"}.get(number,
                                                                   signal.Signals(number).name)


@pytest.mark.parametrize("number", TERMINATING + CRASHING, ids=signal_name)
def test_a_signal_restores_the_terminal_and_ends_the_program_by_itself(number):
    how = signal_name(number)
    with started() as pty:
        pty.send(b"14")
        pty.wait_output(b"4")
        if number in KEYS:
            pty.send(KEYS[number])
        else:
            pty.process.send_signal(number)
        status = pty.wait_exit()
        assert status == -number, how
        expect_restored(pty, how)


def test_normal_ends_restore_and_exit_with_status_zero():
    cases = [
        ("frequency 0", b"0\r", b""),
        ("Q at the alter prompt", b"146\r25\r0.5\r50\r3\r2\r50\r3\r2\rS\rA\rq\r", b""),
        # A power of 0 W has no logarithm: the report, its pause, then one key.
        ("error report", b"146\r0\r", b"x"),
    ]
    for how, keys, after in cases:
        with started() as pty:
            pty.send(keys)
            if after:
                pty.wait_output(b"Hit any key to return to system")
                # Keys typed during the pause are dropped, so the key is sent until it counts.
                while pty.process.poll() is None:
                    pty.send(after)
                    pty.read_available(0.1)
            status = pty.wait_exit()
            assert status == 0, how
            expect_restored(pty, how)


def test_no_control_byte_of_a_cell_reaches_the_terminal():
    with started() as pty:
        # Esc, Ctrl+A, Ctrl+K (11 is drawn as a glyph, not acted on by the terminal) and DEL's
        # Backspace; then the program ends.
        pty.send(b"\x1b\x01")
        pty.read_available(0.2)
        pty.send(b"\r")
        pty.wait_exit()
        output = bytes(pty.output)
        # Only the renderer's own escapes, CR, BS and BEL may appear; a cell's 1 or 27 never.
        stripped = re.sub(rb"\x1b\[\??[0-9;]*[A-Za-z]", b"", output)
        controls = {b for b in stripped if b < 32 or b == 127} - {8, 13, 10, 7}
        assert not controls
        assert "\u2190\u263a".encode() in output, "Esc and Ctrl+A shown as their glyphs"


def test_ascii_fallback_without_a_utf8_locale():
    with Pty([SKALDOR], env={"LANG": "C", "LC_ALL": "C"}) as pty:
        pty.wait_output(b"Frequency (MHz., else Quit) =")
        pty.send(b"0\r")
        pty.wait_exit()
        output = bytes(pty.output)
        assert all(b < 128 for b in output)
        expect_restored(pty, "ASCII")


def test_piped_input_onto_a_terminal_is_drawn_and_leaves_the_settings_alone():
    # Input from a pipe, output on the terminal: the screen is drawn, nothing waits for keys.
    master, slave = os.openpty()
    before = termios.tcgetattr(slave)
    process = subprocess.Popen([SKALDOR], stdin=subprocess.PIPE, stdout=slave,
                               env={"LANG": "C.UTF-8", "PATH": os.environ.get("PATH", "")})
    try:
        process.communicate(b"146\n0\n", timeout=15)
        output = b""
        while select.select([master], [], [], 0.2)[0]:
            output += os.read(master, 65536)
    finally:
        if process.poll() is None:
            process.kill()
    assert process.returncode == 0
    assert b"Illegal function call in line 80" in output
    assert b"Hit any key" not in output
    assert output.rfind(SHOW) > output.rfind(HIDE), "cursor shown at the end"
    assert termios.tcgetattr(slave) == before
    os.close(master)
    os.close(slave)



def test_signals_the_caller_ignored_stay_ignored():
    with Pty(["sh", "-c", f"trap '' TERM USR1 PIPE; exec {SKALDOR}"]) as pty:
        pty.wait_output(b"Frequency (MHz., else Quit) =")
        for number in (signal.SIGTERM, signal.SIGUSR1, signal.SIGPIPE):
            pty.process.send_signal(number)
        pty.send(b"7")
        pty.wait_output(b"7")  # still running, and still taking keys
        assert pty.process.poll() is None, "the ignored signals did not end the program"
        pty.send(b"\r0\r")  # 7 MHz, then a power of 0: the error report
        pty.wait_output(b"Hit any key to return to system")
        while pty.process.poll() is None:
            pty.send(b"x")
            pty.read_available(0.1)
        assert pty.wait_exit() == 0
        expect_restored(pty, "ignored signals")
