"""Every example of the README and the manual page runs as written: each command of a shell block
(or of the page's examples) runs with the program on the PATH, and where the README shows what it
prints, it prints exactly that."""

import os
import re
import subprocess

import pytest

from harness import binary_path

SKALDOR = binary_path()
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ENV = {"PATH": os.path.dirname(SKALDOR) + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
       "LANG": "C.UTF-8"}


def runs_the_program(command):
    return command.startswith(("skaldor", "printf"))


def readme_examples():
    """(command, shown output or None) for each shell block that runs the program."""
    text = open(os.path.join(ROOT, "README.md"), encoding="utf-8").read()
    blocks = list(re.finditer(r"```(\w*)\n(.*?)```", text, re.S))
    examples = []
    for i, block in enumerate(blocks):
        if block.group(1) != "sh" or not runs_the_program(block.group(2)):
            continue
        shown = None
        if i + 1 < len(blocks) and blocks[i + 1].group(1) == "":
            between = text[block.end():blocks[i + 1].start()]
            if between.strip() == "":
                shown = blocks[i + 1].group(2)
        examples.append((block.group(2).strip(), shown))
    return examples


def manual_examples():
    """The commands of the manual page's examples, roff escapes undone."""
    page = open(os.path.join(ROOT, "doc", "skaldor.1"), encoding="utf-8").read()
    commands = []
    for block in re.findall(r"^\.EX\n(.*?)^\.EE", page, re.S | re.M):
        text = block.replace("\\-", "-").replace("\\e", "\\")
        for command in re.split(r"(?<!\\)\n", text):
            command = command.strip()
            if runs_the_program(command) and not command.startswith("skaldor:"):
                commands.append(command)
    return commands


def run(command):
    return subprocess.run(["bash", "-o", "pipefail", "-c", command], capture_output=True, env=ENV,
                          timeout=60)


README = readme_examples()
MANUAL = manual_examples()


def test_the_documents_have_examples_of_every_command():
    for command in ["skaldor range", "skaldor sweep", "skaldor solve", "--input", "| skaldor"]:
        assert any(command in example for example, _ in README), command
    for command in ["skaldor range", "skaldor sweep", "skaldor solve"]:
        assert any(command in example for example in MANUAL), command


@pytest.mark.parametrize("command,shown", README, ids=[c.split("\n")[0][:60] for c, _ in README])
def test_a_readme_example_prints_what_the_readme_shows(command, shown):
    result = run(command)
    out, err = result.stdout.decode(), result.stderr.decode()
    if shown is None:
        assert (result.returncode, err) == (0, "")
        return
    if out:
        assert out == shown
        # Bad rows of a file are told besides, and give their own status.
        assert result.returncode == (5 if "--input" in command else 0)
    else:
        assert err == shown
        assert result.returncode == 2


@pytest.mark.parametrize("command", MANUAL, ids=[c[:60] for c in MANUAL])
def test_a_manual_example_runs(command):
    result = run(command)
    assert (result.returncode, result.stderr) == (0, b"")
    assert result.stdout
