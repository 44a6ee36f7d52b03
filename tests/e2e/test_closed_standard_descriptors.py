"""The program started with a standard descriptor closed, its screen on a terminal: a closed
input is no input, as /dev/null is, and nothing the program opens takes the place of a closed
descriptor (where it would be read as the keys, or written as the errors)."""

import os

import pytest

from harness import Pty, binary_path

SKALDOR = binary_path()
PROMPT = b"Frequency (MHz., else Quit) ="


def started(redirections):
    """The program on a pseudo-terminal, started by sh with `redirections`."""
    return Pty(["sh", "-c", f'exec "$0" {redirections}', SKALDOR])


def final_screen(redirections):
    with started(redirections) as pty:
        return pty.wait_exit(), bytes(pty.output)


@pytest.mark.parametrize("closed", ["<&-", "<&- 2>&-"])
def test_a_closed_input_ends_at_once_as_an_empty_one_does(closed):
    status, output = final_screen(closed)
    assert status == 0
    assert PROMPT in output
    assert (status, output) == final_screen("</dev/null")


def test_no_descriptor_opened_takes_the_place_of_a_closed_standard_error():
    with started("2>&-") as pty:
        pty.wait_output(PROMPT)
        assert not os.path.exists(f"/proc/{pty.process.pid}/fd/2")
        pty.send(b"0\r")
        assert pty.wait_exit() == 0
