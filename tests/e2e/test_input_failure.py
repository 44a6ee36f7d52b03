"""Keys that cannot be read are a failure, said on standard error with status 1, after the screen
as it stood; the end of the input stays a normal end, with status 0 and nothing said."""

import os
import subprocess

import pytest

from harness import DEADLINE, Pty, binary_path

SKALDOR = binary_path()
ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}
FIRST_SCREEN = ("SKALDOR - v. 3.041 - 1/9/94   by: skaldor contributors\n\n"
                "Frequency (MHz., else Quit) =         \u2591\n").encode()

INPUTS = [
    ("a directory", "/", os.O_RDONLY, 1, b"skaldor: cannot read the keys: Is a directory\n"),
    ("a descriptor open only for writing", "/dev/null", os.O_WRONLY, 1,
     b"skaldor: cannot read the keys: Bad file descriptor\n"),
    ("the end of the input", "/dev/null", os.O_RDONLY, 0, b""),
]


@pytest.mark.parametrize("what,path,flags,status,error", INPUTS, ids=[i[0] for i in INPUTS])
def test_a_failed_read_is_reported_where_the_end_of_the_input_is_not(what, path, flags, status,
                                                                       error):
    keys = os.open(path, flags)
    try:
        result = subprocess.run([SKALDOR], stdin=keys, capture_output=True, env=ENV,
                                timeout=DEADLINE)
    finally:
        os.close(keys)
    assert (result.returncode, result.stderr) == (status, error)
    assert result.stdout == FIRST_SCREEN


def test_a_failed_read_is_reported_below_the_screen_on_a_terminal():
    with Pty(["sh", "-c", 'exec "$0" </', SKALDOR]) as pty:
        assert pty.wait_exit() == 1
        output = bytes(pty.output)
        assert output.endswith(b"\x1b[?25hskaldor: cannot read the keys: Is a directory\r\n")
        assert b"Frequency (MHz., else Quit) =" in output
        assert pty.settings_now() == pty.settings_before
