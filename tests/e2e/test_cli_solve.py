"""`skaldor solve`: for every numeric parameter on a table of links, the value it finds reaches the
range and the float one step short of it does not, as `skaldor range` computes them; the targets
that no value or every value reaches have a status of their own; all three formats agree."""

import csv
import io
import json
import os
import struct
import subprocess

import pytest

from example_link import EXAMPLE, OPTIONS, link_args
from harness import binary_path

SKALDOR = binary_path()
ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}

NUMERIC = OPTIONS[:9]
# Links as typed, and ranges to reach: below the link's own, near it and beyond it.
LINKS = [
    (EXAMPLE, ["10", "19.1", "25"]),
    (["150", "1", "11.22", "6.25", "0", "0", "6.25", "0", "0", "R", "F"], ["0.5", "3"]),
    (["450", "0.5", "0.15", "200", "12.25", "-0.35", "30", "9.5", "1.5", "S", "F"], ["7.5", "30"]),
    (["50", "100", "1", "1000", "20", "0", "1000", "10", "3", "R", "A"], ["150", "40km"]),
]
# More power, height or antenna gain reaches further; more sensitivity (in microvolts), coax loss
# or frequency less far.
LEAST = {"power", "height1", "height2", "gain1", "gain2"}


def run(*args):
    return subprocess.run([SKALDOR, *args], capture_output=True, env=ENV, timeout=30)


def range_of(answers, parameter, value):
    """The stored range of the link with one value typed, as `range` works it out."""
    result = run("range", *link_args(answers, **{parameter: value}), "--format", "json")
    assert result.returncode == 0, result.stderr
    return json.loads(result.stdout)["range"]["value"]


def float32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def next_float(value, upwards):
    """The float32 next to `value` towards +inf or -inf."""
    bits = struct.unpack("<i", struct.pack("<f", value))[0]
    key = bits if bits >= 0 else -(bits & 0x7FFFFFFF)
    key += 1 if upwards else -1
    bits = key if key >= 0 else (-key) | -0x80000000
    return struct.unpack("<f", struct.pack("<i", bits))[0]


def miles(target):
    return float32(float(target[:-2]) / 1.609344) if target.endswith("km") else float32(float(target))


CASES = [(answers, target, parameter) for answers, targets in LINKS for target in targets
         for parameter in NUMERIC]


@pytest.mark.parametrize("answers,target,parameter", CASES,
                         ids=[f"{a[0]}MHz-{t}-{p}" for a, t, p in CASES])
def test_the_value_reaches_the_range_and_one_step_short_does_not(answers, target, parameter):
    result = run("solve", parameter, "--range", target, *link_args(answers, without=parameter),
                 "--format", "json")
    if result.returncode in (3, 4):
        return  # no value to tell: the next tests hold those
    assert (result.returncode, result.stderr) == (0, b"")
    data = json.loads(result.stdout)
    solved = data["solve"]
    assert solved["parameter"] == parameter
    assert solved["bound"] == ("least" if parameter in LEAST else "greatest")
    assert solved["target_range"] == pytest.approx(miles(target), rel=1e-7)
    value, short = solved["value"], solved["short_value"]
    assert float32(short) == next_float(float32(value), upwards=parameter not in LEAST)
    goal = float32(miles(target))
    reached = range_of(answers, parameter, repr(value))
    assert float32(reached) >= goal
    assert float32(range_of(answers, parameter, repr(short))) < goal
    assert float32(solved["short_range"]) == float32(range_of(answers, parameter, repr(short)))
    # The link shown is the link at that value.
    assert data["range"]["value"] == reached
    entry = next(p for p in data["parameters"] if p["option"] == parameter) \
        if parameter != "frequency" else data["frequency"]
    assert float32(entry["value"]) == float32(value)


def test_every_parameter_has_an_answer_on_the_table():
    # The table above is not all outcomes without a value: each parameter is solved somewhere.
    answered = set()
    for answers, target, parameter in CASES:
        result = run("solve", parameter, "--range", target, *link_args(answers, without=parameter))
        if result.returncode == 0:
            answered.add(parameter)
    assert answered == set(NUMERIC)


def test_text_csv_and_json_tell_the_same_value():
    args = ["solve", "height2", "--range", "25", *link_args(EXAMPLE, without="height2")]
    data = json.loads(run(*args, "--format", "json").stdout)["solve"]
    record = next(csv.DictReader(io.StringIO(run(*args, "--format", "csv").stdout.decode(),
                                             newline="")))
    text = run(*args).stdout.decode().split("\n")
    assert float(record["solved_value"]) == data["value"]
    assert float(record["short_value"]) == data["short_value"]
    assert record["solved"] == "height2" and record["bound"] == "least"
    assert text[0].startswith("The least height2 that reaches 25 mi is ")
    assert text[1] == f"  exactly: --height2 {record['solved_value']}"
    assert text[2] == (f"  one step short: --height2 {record['short_value']} gives "
                       f"{record['short_range']} mi")
    # Then the link, as `range` prints it with that value typed.
    same = run("range", *link_args(EXAMPLE, height2=record["solved_value"])).stdout.decode()
    assert "\n".join(text[4:]) == same
    assert max(len(line) for line in text) <= 80


def test_a_range_in_kilometres_and_metric_text():
    args = ["solve", "height1", *link_args(EXAMPLE, without="height1")]
    in_km = json.loads(run(*args, "--range", "40km", "--format", "json").stdout)
    in_miles = json.loads(run(*args, "--range", "24.854847", "--format", "json").stdout)
    assert in_km == in_miles
    text = run(*args, "--range", "40km", "--units", "metric").stdout.decode().split("\n")
    assert text[0].startswith("The least height1 that reaches 40 km is ")
    assert text[0].endswith(" m.")
    assert text[1].startswith("  exactly: --height1 ")  # in feet, the calculator's unit


OUTCOMES = [
    # No power is enough for 1000 miles: the most there is gives about 206.
    (["solve", "power", "--range", "1000", *link_args(EXAMPLE, without="power")], 3,
     "--range 1000: no power reaches it; at best, 3.4028235e+38 W gives 206.34964 mi"),
    # The range never falls below 0.2 miles, whatever the loss.
    (["solve", "loss1", "--range", "0.2", *link_args(EXAMPLE, without="loss1")], 4,
     "--range 0.2: every loss1 reaches it; even 3.4028235e+38 dB gives 0.2 mi"),
    # A link with no system gain reaches nowhere at any frequency.
    (["solve", "frequency", "--range", "1",
      *link_args(LINKS[1][0], without="frequency")], 3,
     "--range 1: no frequency reaches it; at best, 3.4028235e+38 MHz gives 0.2 mi"),
]


@pytest.mark.parametrize("args,status,message", OUTCOMES, ids=[m for _, _, m in OUTCOMES])
def test_a_range_without_a_boundary_has_a_status_of_its_own(args, status, message):
    for format_ in ["text", "csv", "json"]:
        result = run(*args, "--format", format_)
        assert result.returncode == status
        assert result.stdout == b""
        assert result.stderr.decode() == f"skaldor: {message}\n"
