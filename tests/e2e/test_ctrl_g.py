"""Ctrl+G in an entry: it beeps and is not kept, so the screen shows the value the program uses."""

import os
import subprocess

import pytest

from harness import EXAMPLE_ANSWERS, EXAMPLE_ROWS, GLYPH, binary_path, field, typed

SKALDOR = binary_path()
EXAMPLE = typed(EXAMPLE_ANSWERS)
# The example waiting at the alter prompt, its field open on row 21.
EXAMPLE_SCREEN = "".join(row + "\n" for row in EXAMPLE_ROWS + [field("", GLYPH)])


def with_answer(index, keys):
    """The example's keys with answer `index` typed as `keys`."""
    answers = list(EXAMPLE_ANSWERS)
    answers[index] = keys
    return typed(answers)


@pytest.mark.parametrize("keys", [
    pytest.param(with_answer(0, "1\a46"), id="frequency"),
    pytest.param(with_answer(1, "2\a5"), id="power"),
    pytest.param(with_answer(3, "52\a\b0"), id="height-with-backspace"),
    pytest.param(with_answer(9, "S\a"), id="terrain"),
    pytest.param(EXAMPLE + b"\a3\n50\n", id="alter-prompt"),
])
def test_ctrl_g_leaves_the_example_as_typed_without_it(keys):
    result = subprocess.run([SKALDOR], input=keys, capture_output=True, timeout=30,
                            env={"LANG": "C.UTF-8", "PATH": os.environ.get("PATH", "")})
    assert result.stdout.decode() == EXAMPLE_SCREEN
    assert result.returncode == 0
