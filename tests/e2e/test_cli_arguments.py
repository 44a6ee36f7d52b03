"""The command line's arguments: a flag takes no value, an option's value is never the next option,
every mistake names the option, the value and the reason in the program's own words, and every
help fits 80 columns."""

import os
import subprocess

import pytest

from example_link import link_args
from harness import binary_path, mistake_text

SKALDOR = binary_path()
ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}

LINK = link_args()
SWEEP = ["sweep", "gain1", "--from", "0", "--to", "3", "--step", "1",
         *[a for i, a in enumerate(LINK) if LINK[i - (i % 2)] != "--gain1"]]


def run(*args):
    return subprocess.run([SKALDOR, *args], capture_output=True, env=ENV, timeout=30)


MISTAKES = [
    ([*SWEEP, "--chart=-1"], "--chart=-1: a flag takes no value"),
    ([*SWEEP, "--chart=no"], "--chart=no: a flag takes no value"),
    ([*SWEEP, "--chart=3"], "--chart=3: a flag takes no value"),
    ([*SWEEP, "--chart=abc"], "--chart=abc: a flag takes no value"),
    (["range", "--help=1"], "--help=1: a flag takes no value"),
    (["range", *LINK, "--power", "5"], "--power 5: already given as --power 25"),
    (["range", *LINK, "--format", "csv", "--format=json"],
     "--format json: already given as --format csv"),
    # The value of --format is missing; --power is the next option, not its value.
    (["range", "--format", *LINK], "--format: needs a value"),
    # An empty value is no value either: shown as '', in the words a file's empty field has.
    (["range", *LINK, "--format=", "csv"], "--format '': needs a value"),
    (["range", *LINK, "--format", ""], "--format '': needs a value"),
    (["range", *link_args(power="")], "--power '': needs a value"),
    (["range", *link_args(terrain="")], "--terrain '': needs a value"),
    ([""], "'': unknown command"),
    (["help", ""], "help '': unknown command"),
    (["range", *LINK, ""], "'': unexpected argument"),
    (["sweep", "", *LINK], "sweep '': not a parameter to sweep; one of frequency, power, "
                           "sensitivity, height1, gain1, loss1, height2, gain2, loss2"),
    # Every required option that is missing, named at once, the command's own first.
    (["range"], "--frequency, --power, --sensitivity, --height1, --gain1, --loss1, --height2, "
                "--gain2, --loss2, --terrain and --surface: required options missing"),
    (["range", *link_args(without="power")[:-4]],
     "--power, --terrain and --surface: required options missing"),
    (["sweep", "height2", "--to", "9", *link_args(without="height2")[4:]],
     "--from, --step, --frequency and --power: required options missing"),
    (["solve", "height2", *link_args(without="height2")[:-2]],
     "--range and --surface: required options missing"),
    # The program's flag as a command.
    (["version"], "version: unknown command; did you mean '--version'?"),
    (["range", *LINK, "--", "--power", "25"], "--power: unexpected argument after --"),
    (["range", *LINK, "25"], "25: unexpected argument"),
    ([*SWEEP, "power"], "power: unexpected argument"),
    (["sweep", *LINK], "sweep: the parameter to sweep is missing; one of frequency, power, "
                       "sensitivity, height1, gain1, loss1, height2, gain2, loss2"),
    (["--"], "no command given; one of range, sweep, solve or help"),
    # A unit given apart from its number, and a level given without its unit.
    (["range", *link_args(without="power"), "--power", "25", "W"],
     "W: unexpected argument; did you mean --power 25W?"),
    (["range", *link_args(without="power"), "--power=25", "watts"],
     "watts: unexpected argument; did you mean --power 25W?"),
    (["range", "--height2", "15", "m", *link_args(without="height2")],
     "m: unexpected argument; did you mean --height2 15m?"),
    (["range", *link_args(without="power"), "--power", "25", "X"], "X: unexpected argument"),
    (["range", *link_args(sensitivity="-122")],
     "--sensitivity -122: must be more than 0 uV; in dBm, write -122dBm"),
    (["range", *link_args(power="-10")], "--power -10: must be more than 0 W; in dBm, write -10dBm"),
    (["range", *link_args(height1="-10")], "--height1 -10: must be more than 0 ft"),
]


@pytest.mark.parametrize("args,message", MISTAKES, ids=[m for _, m in MISTAKES])
def test_a_mistake_names_the_option_the_value_and_the_reason(args, message):
    result = run(*args)
    assert (result.returncode, result.stdout, result.stderr.decode()) == \
        (2, b"", mistake_text(args, message))


def test_a_value_may_start_with_a_dash_or_after_an_equals_sign_with_two():
    # A negative loss is the next argument; "--" starts only an option, so such a value follows "=".
    minus = run("range", *LINK[:10], "--loss1", "-2", *LINK[12:], "--format", "csv")
    equals = run("range", *LINK[:10], "--loss1=-2", *LINK[12:], "--format=csv")
    assert minus.returncode == 0 and minus.stderr == b""
    assert equals.stdout == minus.stdout
    dashes = run("range", *LINK[:10], "--loss1=--2", *LINK[12:])
    assert dashes.stderr.decode() == mistake_text(["range"], "--loss1 --2: not a number")


HELPS = [["--help"], ["range", "--help"], ["sweep", "--help"], ["-h", "sweep"], ["sweep", "-h"]]


@pytest.mark.parametrize("args", HELPS, ids=[" ".join(a) for a in HELPS])
def test_every_help_fits_80_columns_and_names_every_option(args):
    result = run(*args)
    assert (result.returncode, result.stderr) == (0, b"")
    lines = result.stdout.decode().split("\n")
    assert max(len(line) for line in lines) <= 80, max(lines, key=len)
    if "sweep" in args:
        text = result.stdout.decode()
        assert "PARAMETER             the parameter to sweep: frequency, power, sensitivity,\n" \
               "                        height1, gain1, loss1, height2, gain2, loss2\n" in text
        for option in ["--from A", "--to B", "--step S", "--chart", "--format FORMAT"]:
            assert f"  {option} " in text
