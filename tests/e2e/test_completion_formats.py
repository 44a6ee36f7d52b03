"""Bash completion offers the output formats the program itself takes: the program wrote them into
the script, which offers them without running anything."""

import os
import re
import shutil
import subprocess

import pytest

from example_link import link_args
from harness import binary_path

SKALDOR = binary_path()
COMPLETION = os.path.join(os.path.dirname(SKALDOR), "completion", "skaldor")  # as the build writes it
LINK = link_args()

pytestmark = pytest.mark.skipif(shutil.which("bash") is None, reason="bash is not installed")


def offered_formats(command, path):
    """What completion offers after `COMMAND range --format `, with PATH set to `path`."""
    script = (f"source {COMPLETION}\nCOMP_WORDS=({command} range --format '')\nCOMP_CWORD=3\n"
              "_skaldor\nprintf '%s\\n' \"${COMPREPLY[@]}\"")
    result = subprocess.run([shutil.which("bash"), "--norc", "-c", script], capture_output=True,
                            text=True, env={**os.environ, "PATH": path}, timeout=30)
    assert result.returncode == 0, result.stderr
    return [word for word in result.stdout.split("\n") if word]


def test_the_formats_offered_are_the_ones_the_program_takes():
    # Called by its path, and by its name on the PATH.
    by_path = offered_formats(SKALDOR, os.environ["PATH"])
    by_name = offered_formats("skaldor", os.path.dirname(SKALDOR) + os.pathsep + os.environ["PATH"])
    assert by_path == by_name
    assert by_path, "no formats offered"
    for name in by_path:
        result = subprocess.run([SKALDOR, "range", *LINK, "--format", name], capture_output=True,
                                text=True, timeout=30)
        assert (result.returncode, result.stderr) == (0, ""), name
    # A name not offered is refused, and the refusal names exactly the formats offered.
    result = subprocess.run([SKALDOR, "range", *LINK, "--format", "yaml"], capture_output=True,
                            text=True, timeout=30)
    assert result.returncode == 2
    listed = re.fullmatch(r"skaldor: --format yaml: must be (.*)\nTry 'skaldor range --help'\.\n",
                          result.stderr)
    assert listed, result.stderr
    assert sorted(re.split(r", | or ", listed.group(1))) == sorted(by_path)


def test_completing_runs_no_program():
    # With no program to be found, the script offers what it holds all the same.
    assert offered_formats("/nonexistent/skaldor", "/nonexistent") == \
        offered_formats(SKALDOR, os.environ["PATH"])
