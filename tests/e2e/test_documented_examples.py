"""Every example of the README, of the pages in doc/ and of the manual page runs as written: each
command of a shell block (or of the manual page's examples) runs with the program on the PATH,
and where a page shows what it prints, it prints exactly that."""

import glob
import os
import re
import subprocess

import pytest

from harness import binary_path

SKALDOR = binary_path()
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ENV = {"PATH": os.path.dirname(SKALDOR) + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
       "LANG": "C.UTF-8"}
PAGES = ["README.md", *sorted(os.path.relpath(p, ROOT)
                              for p in glob.glob(os.path.join(ROOT, "doc", "*.md")))]


def runs_the_program(command):
    return command.startswith(("skaldor", "printf"))


def read(page):
    return open(os.path.join(ROOT, page), encoding="utf-8").read()


def page_examples(page):
    """(command, shown output or None) for each shell block of a page that runs the program."""
    text = read(page)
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
    page = read(os.path.join("doc", "skaldor.1"))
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


EXAMPLES = [(page, command, shown) for page in PAGES for command, shown in page_examples(page)]
README = [(command, shown) for page, command, shown in EXAMPLES if page == "README.md"]
MANUAL = manual_examples()


def test_the_documents_have_examples_of_every_command():
    for command in ["skaldor range", "skaldor sweep", "skaldor solve", "--input", "| skaldor"]:
        assert any(command in example for example, _ in README), command
    for command in ["skaldor range", "skaldor sweep", "skaldor solve"]:
        assert any(command in example for example in MANUAL), command


@pytest.mark.parametrize("page,command,shown", EXAMPLES,
                         ids=[f"{page}: {c.split(chr(10))[0][:60]}" for page, c, _ in EXAMPLES])
def test_an_example_prints_what_its_page_shows(page, command, shown):
    result = run(command)
    out, err = result.stdout.decode(), result.stderr.decode()
    if shown is None:
        assert (result.returncode, err) == (0, "")
        return
    if out:
        assert out == shown
        # Bad rows of a file are told besides, and give their own status; a file of good rows
        # gives 0.
        if "--input" in command and err:
            assert result.returncode == 5
        else:
            assert (result.returncode, err) == (0, "")
    else:
        assert err == shown
        assert result.returncode == 2


def test_the_readmes_piped_session_prints_the_session_it_shows():
    text = read("README.md")
    session = re.search(r"## A session\n.*?```\n(.*?)```", text, re.S).group(1)
    piped = [command for command, _ in README if command.endswith("| skaldor")]
    assert len(piped) == 1, piped
    result = run(piped[0])
    assert (result.returncode, result.stderr, result.stdout.decode()) == (0, b"", session)


@pytest.mark.parametrize("command", MANUAL, ids=[c[:60] for c in MANUAL])
def test_a_manual_example_runs(command):
    result = run(command)
    assert (result.returncode, result.stderr) == (0, b"")
    assert result.stdout
