"""`skaldor solve`: for every numeric parameter on a table of links, the value it finds reaches the
range and the float one step short of it does not, as `skaldor range` computes them; the targets
that no value or every value reaches have a status of their own; all three formats agree."""

import csv
import io
import json
import os
import re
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
    # Antenna gains so large that only a coax loss near the largest float brings the sum back
    # within single precision: a loss of 1 gives no link at all.
    (["146", "25", "0.3", "50", "3e38", "3e38", "20", "3e38", "1", "S", "A"], ["1e38"]),
]
# More power, height or antenna gain reaches further; more sensitivity (in microvolts), coax loss
# or frequency less far.
LEAST = {"power", "height1", "height2", "gain1", "gain2"}


def run(*args):
    return subprocess.run([SKALDOR, *args], capture_output=True, env=ENV, timeout=30)


def range_of(answers, parameter, value, unit="mi"):
    """The stored range of the link with one value typed, as `range` works it out, in miles or
    in km."""
    result = run("range", *link_args(answers, **{parameter: value}), "--format", "json")
    assert result.returncode == 0, result.stderr
    return json.loads(result.stdout)["range" if unit == "mi" else "range_km"]["value"]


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


def goal(target):
    """A target as it is met: a distance in km in km, one in miles in miles."""
    return (float32(float(target[:-2])), "km") if target.endswith("km") else (float32(float(target)), "mi")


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
    distance, unit = goal(target)
    reached = range_of(answers, parameter, repr(value))
    assert float32(range_of(answers, parameter, repr(value), unit)) >= distance
    assert float32(range_of(answers, parameter, repr(short), unit)) < distance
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


@pytest.mark.parametrize("units,unit", [("metric", "ft"), ("imperial", "")])
def test_the_exact_values_name_their_unit_where_the_text_shows_another(units, unit):
    args = ["solve", "height2", "--range", "18", *link_args(EXAMPLE, without="height2")]
    data = json.loads(run(*args, "--format", "json").stdout)["solve"]
    text = run(*args, "--units", units).stdout.decode().split("\n")
    value, short = data["value"], data["short_value"]
    assert text[1] == f"  exactly: --height2 {value}{unit}"
    assert text[2].startswith(f"  one step short: --height2 {short}{unit} gives ")


HUGE_GAINS = ["--frequency", "146", "--power", "25", "--sensitivity", "0.3", "--height1", "50",
              "--gain1", "3e38", "--height2", "20", "--loss2", "1", "--terrain", "S",
              "--surface", "A"]
WEAK = ["--frequency", "450", "--power", "0.01", "--sensitivity", "5", "--height1", "5",
        "--gain1", "0", "--height2", "5", "--gain2", "0", "--loss2", "0", "--terrain", "C",
        "--surface", "M"]

OUTCOMES = [
    # No power is enough for 1000 miles: the most there is gives about 206.
    (["solve", "power", "--range", "1000", *link_args(EXAMPLE, without="power")], 3,
     "--range 1000: no power reaches it; the farthest any power reaches is 206.34964 mi, with "
     "3.4028235e+38 W (the most single precision holds)"),
    (["solve", "power", "--range", "1000km", *link_args(EXAMPLE, without="power")], 3,
     "--range 1000km: no power reaches it; the farthest any power reaches is 332.08755 km, with "
     "3.4028235e+38 W (the most single precision holds)"),
    # The range never falls below 0.2 miles, whatever the loss.
    (["solve", "loss1", "--range", "0.2", *link_args(EXAMPLE, without="loss1")], 4,
     "--range 0.2: every loss1 reaches it; 0.2 mi is the range law's floor, and no link reaches "
     "less far"),
    (["solve", "loss1", "--range", "0.3km", *link_args(EXAMPLE, without="loss1")], 4,
     "--range 0.3km: every loss1 reaches it; 0.3218688 km (0.2 mi) is the range law's floor, "
     "and no link reaches less far"),
    # A link with no system gain reaches nowhere at any frequency; the best is the lowest.
    (["solve", "frequency", "--range", "1",
      *link_args(LINKS[1][0], without="frequency")], 3,
     "--range 1: no frequency reaches it; even with 1e-45 MHz (the least above 0 single precision "
     "holds) the range is only 0.2 mi, the range law's floor"),
    # A link too weak for any loss: the best loss is none at all.
    (["solve", "loss1", "--range", "5", *WEAK], 3,
     "--range 5: no loss1 reaches it; even with 0 dB the range is only 0.2 mi, the range law's "
     "floor"),
    # Only losses near the largest float give a link at all, and every one of those reaches 20
    # miles.
    (["solve", "loss1", "--range", "20", *HUGE_GAINS, "--gain2", "3e38"], 4,
     "--range 20: every loss1 that gives a link reaches it; the shortest any loss1 reaches is "
     "1.3097081e+38 mi, with 3.4028235e+38 dB (the most single precision holds)"),
    # Beyond what any of them reaches, the best is the last that gives a link at all.
    (["solve", "loss1", "--range", "3e38", *HUGE_GAINS, "--gain2", "3e38"], 3,
     "--range 3e38: no loss1 reaches it; the farthest any loss1 reaches is 1.7159809e+38 mi, "
     "with 2.5971765e+38 dB (the least whose figures single precision can work out)"),
    (["solve", "gain1", "--range", "3e38", *link_args(EXAMPLE, without="gain1", gain2="3e38")], 3,
     "--range 3e38: no gain1 reaches it; the farthest any gain1 reaches is 1.7159809e+38 mi, "
     "with 4.0282354e+37 dB (the most whose figures single precision can work out)"),
]


@pytest.mark.parametrize("args,status,message", OUTCOMES, ids=[m for _, _, m in OUTCOMES])
def test_a_range_without_a_boundary_has_a_status_of_its_own(args, status, message):
    for format_ in ["text", "csv", "json"]:
        result = run(*args, "--format", format_)
        assert result.returncode == status
        assert result.stdout == b""
        assert result.stderr.decode() == f"skaldor: {message}\n"


# The headline's value, typed back as shown (in metres with --units metric), reaches the range:
# it is rounded towards the side that reaches, one unit of its seventh digit at most from the
# exact value.
HEADLINE = re.compile(r"The (?:least|greatest) \w+ that reaches \S+ (?:mi|km) is (\S+) (\S+)\.$")
HEADLINE_CASES = [(answers, target, parameter, "imperial") for answers, target, parameter in CASES] + [
    (answers, target, parameter, "metric") for answers, targets in LINKS for target in targets
    for parameter in ["height1", "height2"]]


@pytest.mark.parametrize("answers,target,parameter,units", HEADLINE_CASES,
                         ids=[f"{a[0]}MHz-{t}-{p}-{u}" for a, t, p, u in HEADLINE_CASES])
def test_the_headline_value_typed_back_reaches_the_range(answers, target, parameter, units):
    result = run("solve", parameter, "--range", target, *link_args(answers, without=parameter),
                 "--units", units)
    if result.returncode in (3, 4):
        return
    assert result.returncode == 0, result.stderr
    lines = result.stdout.decode().split("\n")
    match = HEADLINE.match(lines[0])
    assert match, lines[0]
    shown, unit = match.groups()
    exact = float(lines[1].split()[-1].removesuffix("ft"))  # in feet, named in metric text
    typed = shown + ("m" if unit == "m" else "")
    distance, goal_unit = goal(target)
    assert float32(range_of(answers, parameter, typed, goal_unit)) >= distance
    assert abs(float(shown) / (0.3048 if unit == "m" else 1) - exact) <= 1e-6 * abs(exact)


KM_LINK = ["--power=1.8234992", "--sensitivity=0.6852687", "--height1=5.3174767", "--gain1=13",
           "--loss1=2", "--height2=165.67899", "--gain2=4.71", "--loss2=5.03", "--terrain=C",
           "--surface=A"]


@pytest.mark.parametrize("units", ["metric", "imperial"])
def test_a_range_in_km_is_met_in_km(units):
    # In miles the float one step short of 34.553436 MHz falls short of 29.204447 mi, the miles
    # of 47 km, yet its range is 47 km to the float: in km it reaches.
    args = ["solve", "frequency", "--range", "47km", *KM_LINK]
    data = json.loads(run(*args, "--format", "json").stdout)
    assert data["range_km"]["value"] >= 47
    short_km = json.loads(run("range", "--frequency", repr(data["solve"]["short_value"]), *KM_LINK,
                              "--format", "json").stdout)["range_km"]["value"]
    assert short_km < 47
    text = run(*args, "--units", units).stdout.decode().split("\n")
    assert text[0].startswith("The greatest frequency that reaches 47 km is ")
    assert text[1] == f"  exactly: --frequency {data['solve']['value']}"
    assert text[2] == (f"  one step short: --frequency {data['solve']['short_value']} gives "
                       f"{short_km:.8g} km")
