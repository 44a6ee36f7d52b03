"""The link's options and the example link, as the program declares them: read from the example
that `skaldor range --help` gives, so that every test and benchmark follows the program's one
declaration instead of keeping a list of its own.

    from example_link import OPTIONS, EXAMPLE, link_args      # the binary under test
    options, values = example_link("build/skaldor")           # any binary

OPTIONS are the option names without their dashes, in the order the example gives them (the
frequency, then the screen's parameters 1 to 10); EXAMPLE the example's values, as typed, in the
same order. The binary under test is the one the pytest option --skaldor names (the conftest puts
it in SKALDOR_BINARY)."""

import functools
import os
import shlex
import subprocess


@functools.cache
def example_link(skaldor):
    """(option names, example values) from the example in `skaldor range --help`."""
    result = subprocess.run([skaldor, "range", "--help"], capture_output=True, text=True,
                            env={"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                                 "LANG": "C.UTF-8"}, timeout=30)
    if result.returncode != 0:
        raise RuntimeError(f"{skaldor} range --help: status {result.returncode}")
    lines = iter(result.stdout.split("\n"))
    command = next((line.strip() for line in lines if line.strip().startswith("skaldor range --")),
                   None)
    if command is None:
        raise RuntimeError(f"{skaldor} range --help gives no example")
    while command.endswith("\\"):  # the example continues on the next line
        command = command[:-1] + " " + next(lines).strip()
    words = shlex.split(command)[2:]
    options, values = [], []
    while words:
        word = words.pop(0)
        name, equals, value = word.partition("=")
        if not name.startswith("--") or (not equals and not words):
            raise RuntimeError(f"{skaldor} range --help: cannot read the example at {word!r}")
        options.append(name[2:])
        values.append(value if equals else words.pop(0))
    return tuple(options), tuple(values)


def _binary_under_test():
    path = os.environ.get("SKALDOR_BINARY", "")
    if not path:
        message = "no binary to read the example link from: run pytest with --skaldor PATH"
        try:
            import pytest
        except ImportError:
            raise RuntimeError(message) from None
        pytest.skip(message, allow_module_level=True)
    return path


def __getattr__(name):
    # OPTIONS and EXAMPLE are read when a test first asks for them, from the binary under test.
    if name in ("OPTIONS", "EXAMPLE"):
        options, values = example_link(_binary_under_test())
        return list(options) if name == "OPTIONS" else list(values)
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")


def link_args(answers=None, without=None, **changes):
    """The link as command-line arguments: `answers` (the example's unless given) in the options'
    order, less the option `without`, with the values `changes` names put in their place."""
    options, values = example_link(_binary_under_test())
    answers = values if answers is None else answers
    if len(answers) != len(options):
        raise ValueError(f"{len(answers)} answers for the {len(options)} options {options}")
    unknown = set(changes) - set(options)
    if unknown:
        raise ValueError(f"no such options: {sorted(unknown)}")
    args = []
    for option, answer in zip(options, answers):
        if option != without:
            args += [f"--{option}", changes.get(option, answer)]
    return args
