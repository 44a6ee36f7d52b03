"""Values with units: each gives the figures of the value converted into the screen's unit and
typed there, the conversion worked out independently here (exact fractions, 50-digit powers)
and rounded once to single precision; metric text output; kilometres in CSV and JSON; the
texts that name no unit of their option."""

import csv
import decimal
import io
import json
import math
import os
import struct
import subprocess
from fractions import Fraction

import pytest

from example_link import EXAMPLE, OPTIONS, link_args as link
from harness import binary_path

SKALDOR = binary_path()
ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}

decimal.getcontext().prec = 50
D = decimal.Decimal


def run(*args):
    return subprocess.run([SKALDOR, *args], capture_output=True, env=ENV, timeout=30)


def nearest_float32(x):
    """The float32 nearest to the exact rational x, a tie to the even one."""
    x = Fraction(x)
    if x == 0:
        return 0.0
    sign, x = (-1 if x < 0 else 1), abs(x)
    e = math.floor(math.log2(x))
    while Fraction(2) ** e > x:
        e -= 1
    while Fraction(2) ** (e + 1) <= x:
        e += 1
    scaled = x / Fraction(2) ** (max(e, -126) - 23)
    n, rest = divmod(scaled.numerator, scaled.denominator)
    if 2 * rest > scaled.denominator or (2 * rest == scaled.denominator and n % 2):
        n += 1
    return sign * n * 2.0 ** (max(e, -126) - 23)


def float32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def shortest(value):
    """The shortest text that reads back to the float32."""
    for digits in range(1, 10):
        text = f"{value:.{digits}g}"
        if struct.unpack("f", struct.pack("f", float(text)))[0] == value:
            return text
    raise AssertionError(value)


FOOT, MILE = Fraction("0.3048"), Fraction("1.609344")
CONVERSIONS = [
    ("height1", "15m", Fraction(15) / FOOT),
    ("height2", "1.2m", Fraction("1.2") / FOOT),  # rounding 1.2 first would give 3.9370081
    ("height1", "1E3m", Fraction(1000) / FOOT),
    ("height2", "6.1 M", Fraction("6.1") / FOOT),
    ("power", "30dBm", Fraction(1)),
    ("power", "37dBm", Fraction(D(10) ** (D(7) / 10))),
    ("power", "-3.5dbm", Fraction(D(10) ** ((D("-3.5") - 30) / 10))),
    ("power", "500mW", Fraction(1, 2)),
    ("power", "1.5kW", Fraction(1500)),
    ("power", "3dBW", Fraction(D(10) ** (D(3) / 10))),
    # -122 dBm across 50 ohms: sqrt(P x 50) = 0.1776 uV.
    ("sensitivity", "-122dBm", Fraction((D(10) ** ((D(-122) - 30) / 10) * 50).sqrt() * 10 ** 6)),
    ("sensitivity", "-107dBm", Fraction((D(10) ** ((D(-107) - 30) / 10) * 50).sqrt() * 10 ** 6)),
    ("sensitivity", "21dBuV", Fraction(D(10) ** (D(21) / 20))),
    ("sensitivity", "0.3\u00b5V", Fraction("0.3")),
    ("frequency", "146520kHz", Fraction("146.52")),
    ("frequency", "0.4462GHz", Fraction("446.2")),
    ("gain1", "-3dB", Fraction(-3)),
    # The screen's antenna gain is over a half-wave dipole, 2.15 dB over an isotropic antenna.
    ("gain1", "3dBd", Fraction(3)),
    ("gain2", "5.15dBi", Fraction(3)),
    ("gain2", "0.1dBi", Fraction("-2.05")),
    ("loss2", "2.5 db", Fraction("2.5")),
]


def figures(data):
    """Every figure of a range's JSON, without the entries as typed."""
    out = {name: data[name] for name in ["system_gain", "range", "range_km", "additional_gain"]}
    out["frequency"] = data["frequency"]["value"]
    for parameter in data["parameters"]:
        out[parameter["option"]] = (parameter.get("value"), parameter["gain"])
    return out


@pytest.mark.parametrize("option,text,exact", CONVERSIONS, ids=[t for _, t, _ in CONVERSIONS])
def test_a_value_with_a_unit_gives_the_figures_of_the_value_in_the_screens_unit(option, text,
                                                                                exact):
    converted = shortest(nearest_float32(exact))
    with_unit = run("range", *link(**{option: text}), "--format", "json")
    typed = run("range", *link(**{option: converted}), "--format", "json")
    assert (with_unit.returncode, with_unit.stderr) == (0, b"")
    assert figures(json.loads(with_unit.stdout)) == figures(json.loads(typed.stdout))
    # Text output shows the value as converted, in the screen's unit.
    rows = run("range", *link(**{option: text})).stdout.decode().split("\n")
    number = OPTIONS.index(option)
    row = rows[0] if number == 0 else rows[3 + number]
    assert float32(float(row[38:].split()[0])) == float32(float(converted))


def test_metric_text_shows_heights_in_metres_and_the_range_in_kilometres():
    metric = run("range", *link(height1="15m"), "--units", "metric").stdout.decode().split("\n")
    assert metric[6] == " 3  Sta #1: Ant Height (m.)           15          17.9"
    assert metric[9] == " 6  Sta #2: Ant Height (m.)           6.096       10.1"
    assert metric[15].startswith("Range (km.) = ")
    data = json.loads(run("range", *link(height1="15m"), "--format", "json").stdout)
    assert metric[15][14:20].strip() == data["range_km"]["shown"]
    # Only the heights and the range change.
    changed = (6, 9, 15)
    imperial = run("range", *link(height1="15m")).stdout.decode().split("\n")
    assert [row for i, row in enumerate(metric) if i not in changed] == \
        [row for i, row in enumerate(imperial) if i not in changed]


def test_csv_and_json_carry_the_range_in_kilometres_whatever_the_units():
    for units in ["imperial", "metric"]:
        data = json.loads(run("range", *link(), "--units", units, "--format", "json").stdout)
        record = next(csv.DictReader(io.StringIO(
            run("range", *link(), "--units", units, "--format", "csv").stdout.decode(),
            newline="")))
        km = nearest_float32(Fraction(float32(data["range"]["value"])) * MILE)
        assert float32(data["range_km"]["value"]) == km
        assert shortest(km) == record["range_km"]
        assert record["range"] == "19.090254" and record["range_km_shown"] == "30.7"


UNITS_KEPT = [
    ["range", *link()],
    ["sweep", "height2", "--from", "10", "--to", "30", "--step", "10", *link(without="height2")],
    ["solve", "height2", "--range", "25", *link(without="height2")],
]


@pytest.mark.parametrize("args", UNITS_KEPT, ids=[a[0] for a in UNITS_KEPT])
@pytest.mark.parametrize("format_", ["csv", "json"])
def test_a_data_format_keeps_its_units_and_says_so_when_metric_is_asked(args, format_):
    plain = run(*args, "--format", format_)
    metric = run(*args, "--format", format_, "--units", "metric")
    imperial = run(*args, "--format", format_, "--units", "imperial")
    assert metric.stdout == plain.stdout == imperial.stdout and metric.returncode == 0
    assert metric.stderr.decode() == (
        f"skaldor: --units metric is for text output: {format_} keeps heights in feet and the "
        "range in miles, with range_km beside\n")
    assert imperial.stderr == plain.stderr == b""


def test_a_sweep_given_in_metres_steps_in_metres():
    fixed = [a for o, v in zip(OPTIONS, EXAMPLE) if o != "height2" for a in (f"--{o}", v)]
    result = run("sweep", "height2", "--from", "3m", "--to", "30", "--step", "3m", *fixed,
                 "--format", "csv")
    heights = [r["height2"] for r in csv.DictReader(io.StringIO(result.stdout.decode(),
                                                                newline=""))]
    assert heights == [shortest(nearest_float32(Fraction(3 * k) / FOOT)) for k in range(1, 11)]
    text = run("sweep", "height2", "--from", "3m", "--to", "30", "--step", "3m", *fixed,
               "--units", "metric").stdout.decode().split("\n")
    assert text[0] == "Sweep of Sta #2: Ant Height (m.) from 3 m to 30 m in steps of 3 m: 10 points"
    assert [line.split()[0] for line in text[4:14]] == [str(3 * k) for k in range(1, 11)]


METRES_AS_TYPED = [
    # Each: a height as typed and its Spec. column in metric text. A value typed in metres shows
    # as typed, not as its feet turned back into metres (10.150001, 72.200005); one in feet as
    # its metres.
    ("10.15m", "10.15"), ("72.2m", "72.2"), ("1E1m", "10"), ("15 m", "15"), ("0.3048M", "0.3048"),
    ("50", "15.24"), ("50ft", "15.24"),
]


@pytest.mark.parametrize("height,shown", METRES_AS_TYPED, ids=[h for h, _ in METRES_AS_TYPED])
def test_metric_text_shows_a_height_typed_in_metres_as_typed(height, shown):
    rows = run("range", *link(height2=height), "--units", "metric").stdout.decode().split("\n")
    assert rows[9][38:].split()[0] == shown


def test_a_sweep_in_metres_shows_its_values_as_typed_in_metric_text():
    args = ["sweep", "height2", "--from", "10.15m", "--to", "40.6m", "--step", "10.15m",
            *link(without="height2"), "--units", "metric"]
    lines = run(*args).stdout.decode().split("\n")
    assert [line.split()[0] for line in lines[5:9]] == ["10.15", "20.3", "30.45", "40.6"]
    chart = run(*args, "--chart").stdout.decode().split("\n")
    axis = chart[chart.index(next(line for line in chart if "\u2514" in line)) + 1]
    assert axis.split() == ["10.15", "40.6"]


MIXED_SWEEPS = [
    # Each: --from, --to, --step and the mistake. The unit of --from (the calculator's when it
    # names none) is that of --to and --step: one that names another is refused, whichever of
    # the two units comes first.
    ("1W", "10", "1dBm", "--step 1dBm: not in the unit of --from 1W"),
    ("1W", "30dBm", "1", "--to 30dBm: not in the unit of --from 1W"),
    ("30dBm", "40", "1W", "--step 1W: not in the unit of --from 30dBm"),
    ("1W", "1000mW", "1", "--to 1000mW: not in the unit of --from 1W"),
    ("1", "30dBm", "1", "--to 30dBm: not in W, the unit of --from 1: write --from 1dBm to sweep "
                        "in dBm"),
    ("1", "10", "1mW", "--step 1mW: not in W, the unit of --from 1: write --from 1mW to sweep "
                       "in mW"),
]


@pytest.mark.parametrize("start,end,step,message", MIXED_SWEEPS,
                         ids=[" ".join(m[:3]) for m in MIXED_SWEEPS])
def test_a_sweep_in_mixed_units_is_a_mistake(start, end, step, message):
    result = run("sweep", "power", "--from", start, "--to", end, "--step", step,
                 *link(without="power"))
    assert (result.returncode, result.stdout) == (2, b"")
    assert result.stderr.decode().split("\n")[0] == f"skaldor: {message}"


@pytest.mark.parametrize("start,end,step", [("1W", "10", "1"), ("1", "10W", "1W"),
                                            ("1W", "10W", "1W")])
def test_a_sweep_in_the_calculators_unit_may_name_it(start, end, step):
    result = run("sweep", "power", "--from", start, "--to", end, "--step", step,
                 *link(without="power"), "--format", "csv")
    plain = run("sweep", "power", "--from", "1", "--to", "10", "--step", "1",
                *link(without="power"), "--format", "csv")
    assert (result.returncode, result.stdout) == (0, plain.stdout)


MISTAKES = [
    ("power", "5ft", "--power 5ft: ft is not a unit of power (W, mW, kW, dBm or dBW)"),
    ("gain1", "3m", "--gain1 3m: m is not a unit of antenna gain (dB, dBd or dBi)"),
    ("loss1", "3m", "--loss1 3m: m is not a unit of gain or loss (dB)"),
    ("loss1", "3dBi", "--loss1 3dBi: dBi is not a unit of gain or loss (dB)"),
    ("sensitivity", "5W", "--sensitivity 5W: W is not a unit of sensitivity (uV, dBuV or dBm)"),
    ("power", "5MW", "--power 5MW: MW would be megawatts; milliwatts are mW"),
    # A number and a word: the word is named, a unit spelt out is written as its symbol.
    ("height1", "15mm", "--height1 15mm: mm is no unit; the units of height are ft or m"),
    ("power", "25watts", "--power 25watts: write 25W; the units of power are W, mW, kW, dBm or "
                         "dBW"),
    ("height1", "15meters", "--height1 15meters: write 15m; the units of height are ft or m"),
    ("height1", "15feet", "--height1 15feet: write 15ft; the units of height are ft or m"),
    ("height1", "15'", "--height1 15': write 15ft; the units of height are ft or m"),
    ("gain1", "3dBx", "--gain1 3dBx: dBx is no unit; the units of antenna gain are dB, dBd or "
                      "dBi"),
    ("loss1", "2 decibels", "--loss1 2 decibels: write 2dB; the unit of gain or loss is dB"),
    ("height1", "1m3", "--height1 1m3: not a number"),
    ("power", "1E39mW", "--power 1E39mW: it is too large for single precision (3.4E+38 or more)"),
    ("power", "420dBm", "--power 420dBm: it is too large for single precision (3.4E+38 or more)"),
]


@pytest.mark.parametrize("option,text,message", MISTAKES, ids=[t for _, t, _ in MISTAKES])
def test_a_text_that_names_no_unit_of_its_option_is_a_mistake(option, text, message):
    result = run("range", *link(**{option: text}))
    assert result.returncode == 2
    assert result.stdout == b""
    assert result.stderr.decode().split("\n")[0] == f"skaldor: {message}"


def test_a_text_that_is_already_a_number_keeps_its_meaning():
    # &H1DB is the hex number 475 (dB), not 1 dB: it was a number before units came.
    data = json.loads(run("range", *link(gain1="&H1DB"), "--format", "json").stdout)
    assert data["parameters"][3]["value"] == 475
