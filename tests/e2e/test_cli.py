"""The command line: `range` and `sweep` against the screen's own figures, the output formats read
back by real parsers, help and version, every kind of mistake, the chart, and bash completion."""

import csv
import io
import json
import os
import shutil
import struct
import subprocess

import pytest

from example_link import EXAMPLE, OPTIONS, link_args
from harness import HEADER, Pty, binary_path, typed, mistake_text

SKALDOR = binary_path()
HERE = os.path.dirname(os.path.abspath(__file__))
COMPLETION = os.path.join(os.path.dirname(SKALDOR), "completion", "skaldor")  # as the build writes it

# Links as typed on the screen, frequency first. Each one also goes to `range` as its options.
LINKS = [
    EXAMPLE,
    # No margin at all: the screen shows the additional gain.
    ["150", "1", "11.22", "6.25", "0", "0", "6.25", "0", "0", "R", "F"],
    # The screen's number forms: exponents, &H, a type mark, blanks, signs, negative zero.
    ["1E3", "&H10", "5%", "1 2 0", "-3", "-2", "0.001", "2.25", "-0", "C", "M"],
    # Halves on the picture's rounding edge.
    ["450", "0.5", "0.15", "200", "12.25", "0.35", "30", "9.5", "1.5", "S", "F"],
    # Figures too wide for the picture.
    ["50", "100000", "0.001", "1000", "999.95", "0", "1000", "9999", "0", "R", "A"],
    ["0.001", "2", "1", "10", "-20", "5", "10", "0", "3", "C", "M"],
    ["5D2", "1.5E1", ".7", "&O17", "7&", "-.5", "1E2", "-1.25", "+2", "R", "M"],
]

FIXED_HEIGHT2 = [a for o, a in zip(OPTIONS, EXAMPLE) if o != "height2"]


def fixed_args(answers, swept):
    """The options of a link but the swept one; `answers` are the other ten, in order."""
    names = [o for o in OPTIONS if o != swept]
    args = []
    for option, answer in zip(names, answers):
        args += [f"--{option}", answer]
    return args


def run(*args, env=None):
    environment = {"PATH": os.environ.get("PATH", ""), "LANG": "C.UTF-8"}
    environment.update(env or {})
    return subprocess.run([SKALDOR, *args], capture_output=True, timeout=60, env=environment)


def ok(*args, env=None):
    result = run(*args, env=env)
    assert result.returncode == 0 and result.stderr == b"", f"{args}: stderr {result.stderr!r}"
    return result.stdout.decode()


def screen_rows(answers):
    """The final screen of a piped session that types the link and stops at the alter prompt."""
    result = subprocess.run([SKALDOR], input=typed(answers), capture_output=True, timeout=30,
                            env={"LANG": "C", "PATH": os.environ.get("PATH", "")})
    assert result.returncode == 0, f"screen run of {answers}"
    rows = result.stdout.decode().split("\n")
    return rows + [""] * (25 - len(rows))


def float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


# --- range prints the screen's figures ------------------------------------------------------


@pytest.mark.parametrize("answers", LINKS, ids=[" ".join(link) for link in LINKS])
def test_range_prints_the_screens_rows_and_figures(answers):
    rows = screen_rows(answers)
    lines = ok("range", *link_args(answers)).split("\n")
    # The header, the ten parameter rows and the results rows are the screen's, character for
    # character; the additional gain row only when the screen shows one.
    assert lines[2:14] == rows[4:16]
    results = [line for line in lines[15:] if line]
    want = [rows[17]] + ([rows[18]] if rows[18] else [])
    assert results == want

    # The same figures in JSON, trimmed.
    data = json.loads(ok("range", *link_args(answers), "--format", "json"))
    for parameter, row in zip(data["parameters"], rows[6:16]):
        assert parameter["gain"]["shown"] == row[48:54].strip(), f"parameter {parameter['number']}"
    assert data["range"]["shown"] == rows[17][14:20].strip()
    assert data["system_gain"]["shown"] == rows[17][52:].strip()
    shown = data["additional_gain"]["shown"]
    assert shown == (rows[18][49:].strip() or None)


# --- formats read back by real parsers ------------------------------------------------------


def test_csv_and_json_of_range_carry_the_same_figures_as_text_and_as_stored_floats():
    args = ["range", *link_args(LINKS[1])]
    out = ok(*args, "--format", "csv")
    assert out.endswith("\r\n") and out.count("\r\n") == 2
    records = list(csv.DictReader(io.StringIO(out, newline="")))
    assert len(records) == 1
    record = records[0]
    data = json.loads(ok(*args, "--format", "json"))

    assert record["terrain"] == "R" and record["frequency"] == "150"
    assert record["range_shown"] == data["range"]["shown"] == "0.2"
    assert record["additional_gain_shown"] == data["additional_gain"]["shown"] == "30.0"
    for name, key in [("system_gain", "system_gain"), ("range", "range"),
                      ("additional_gain", "additional_gain")]:
        number = float(record[name])
        assert number == data[key]["value"], name
    # Read back as single precision, the numbers are the stored floats.
    assert float32(float(record["range"])) == float32(0.2)
    assert float32(float(record["sensitivity"])) == float32(11.22)
    assert record["sensitivity"] == "11.22"
    for i, parameter in enumerate(data["parameters"], 1):
        name = OPTIONS[i]
        assert parameter["option"] == name and parameter["number"] == i
        assert float(record[name + "_gain"]) == parameter["gain"]["value"], name
        assert record[name + "_gain_shown"] == parameter["gain"]["shown"], name


def test_numbers_are_the_shortest_text_of_the_stored_float():
    data = json.loads(ok("range", *link_args(EXAMPLE), "--format", "json"))
    out = ok("range", *link_args(EXAMPLE), "--format", "csv")
    record = next(csv.DictReader(io.StringIO(out, newline="")))
    # 0.3 is stored as 0.300000011920928955078125 and written as 0.3; the power gain 13.9794001
    # as 13.9794; the sensitivity gain 31.4574318 as 31.457432.
    assert record["sensitivity"] == "0.3"
    assert record["power_gain"] == "13.9794"
    assert record["sensitivity_gain"] == "31.457432"
    assert data["parameters"][1]["value"] == 0.3
    assert data["parameters"][0]["gain"]["value"] == 13.9794


def test_sweep_csv_and_json_have_one_row_or_point_per_value():
    args = ["sweep", "height2", "--from", "10", "--to", "100", "--step", "10",
            *fixed_args(FIXED_HEIGHT2, "height2")]
    records = list(csv.DictReader(io.StringIO(ok(*args, "--format", "csv"), newline="")))
    data = json.loads(ok(*args, "--format", "json"))
    assert [r["height2"] for r in records] == [str(h) for h in range(10, 101, 10)]
    assert data["parameter"] == "height2" and data["unit"] == "ft"
    assert len(data["points"]) == 10 and data["to"] == 100
    assert [p["option"] for p in data["parameters"]] == [o for o in OPTIONS[1:] if o != "height2"]
    for record, point in zip(records, data["points"]):
        assert float(record["height2"]) == point["value"]
        assert record["range_shown"] == point["range"]["shown"], record["height2"]
        assert float(record["system_gain"]) == point["system_gain"]["value"], record["height2"]
    # The point at 20 ft is the example link: the range run's figures.
    example = json.loads(ok("range", *link_args(EXAMPLE), "--format", "json"))
    assert data["points"][1]["range"] == example["range"]
    assert data["points"][1]["system_gain"] == example["system_gain"]


def test_a_sweep_of_tenths_lands_on_the_typed_values_and_on_its_end():
    args = ["sweep", "power", "--from", "0.1", "--to", "3", "--step", "0.1",
            *fixed_args(EXAMPLE[:1] + EXAMPLE[2:], "power"), "--format", "csv"]
    records = list(csv.DictReader(io.StringIO(ok(*args), newline="")))
    typed_values = [f"{k / 10:g}" for k in range(1, 31)]
    assert [r["power"] for r in records] == typed_values
    # Each point's figures are those of that value typed as the power.
    for record in records[::7] + records[-1:]:
        answers = EXAMPLE[:1] + [record["power"]] + EXAMPLE[2:]
        one = next(csv.DictReader(io.StringIO(ok("range", *link_args(answers), "--format", "csv"),
                                              newline="")))
        for name in ["power_gain", "system_gain", "range", "additional_gain"]:
            assert record[name] == one[name], f"power {record['power']}: {name}"


# --- help and version -----------------------------------------------------------------------


def test_help_and_version_go_to_standard_output_with_status_0():
    for flag in ["--help", "-h"]:
        text = ok(flag)
        for word in ["skaldor range", "skaldor sweep", "the interactive 80x25 calculator screen",
                     "Examples:", "--version"]:
            assert word in text, flag
    for flag in ["--version", "-V"]:
        assert ok(flag).split("\n")[0] == "skaldor 1.0.0", flag
    range_help = ok("range", "--help")
    sweep_help = ok("sweep", "-h")
    for option in OPTIONS + ["format"]:
        assert f"--{option} " in range_help
        assert f"--{option} " in sweep_help
    for option in ["--from", "--to", "--step", "--chart", "PARAMETER"]:
        assert option in sweep_help
    assert "Example:\n  skaldor range --frequency" in range_help


# --- mistakes -------------------------------------------------------------------------------


def changed(answers, **values):
    return [values.get(option, answer) for option, answer in zip(OPTIONS, answers)]


def with_option(answers, option, value):
    return link_args(changed(answers, **{option: value}))


def without_option(answers, option):
    args = link_args(answers)
    i = args.index(f"--{option}")
    return args[:i] + args[i + 2:]


SWEEP = ["sweep", "height2", *fixed_args(FIXED_HEIGHT2, "height2")]

MISTAKES = [
    (["range", *link_args(EXAMPLE), "--colour"], "--colour: unknown option"),
    (["ranger"], "ranger: unknown command; did you mean 'range'?"),
    (["--chart"], "--chart: unknown option"),
    (["range", *without_option(EXAMPLE, "surface")], "--surface: required option missing"),
    (["range", *link_args(EXAMPLE), "--format"], "--format: needs a value"),
    (["range", *link_args(EXAMPLE), "--format", "xml"], "--format xml: must be text, csv, json, geojson or kml; did you mean 'kml'?"),
    (["range", *with_option(EXAMPLE, "power", "abc")], "--power abc: not a number"),
    (["range", *with_option(EXAMPLE, "power", "25X")],
     "--power 25X: X is no unit; the units of power are W, mW, kW, dBm or dBW"),
    (["range", *with_option(EXAMPLE, "gain1", "")], "--gain1 '': needs a value"),
    (["range", *with_option(EXAMPLE, "power", "0")], "--power 0: must be more than 0 W"),
    (["range", *with_option(EXAMPLE, "height1", "-5")], "--height1 -5: must be more than 0 ft"),
    (["range", *with_option(EXAMPLE, "height2", "0")], "--height2 0: must be more than 0 ft"),
    (["range", *with_option(EXAMPLE, "sensitivity", "-1")],
     "--sensitivity -1: must be more than 0 uV; in dBm, write -1dBm"),
    (["range", *with_option(EXAMPLE, "sensitivity", "0")],
     "--sensitivity 0: must be more than 0 uV (0 divides by zero)"),
    (["range", *with_option(EXAMPLE, "frequency", "0")], "--frequency 0: must be more than 0 MHz"),
    (["range", *with_option(EXAMPLE, "frequency", "-146")],
     "--frequency -146: must be more than 0 MHz"),
    (["range", *with_option(EXAMPLE, "gain1", "1E39")],
     "--gain1 1E39: it is too large for single precision (3.4E+38 or more)"),
    (["range", *link_args(changed(EXAMPLE, gain1="3E38", gain2="3.2E38"))],
     "--gain2 3.2E38: the system gain is too large for single precision (3.4E+38 or more)"),
    # The range is out of all proportion through the gain, whatever the frequency scales it by.
    (["range", *link_args(changed(EXAMPLE, gain1="3E38", frequency="1E-9"))],
     "--gain1 3E38: the range is too large for single precision (3.4E+38 or more)"),
    (["range", *with_option(EXAMPLE, "loss1", "5.5%")],
     "--loss1 5.5%: % may end only a whole number from -32768 to 32767, as in 5%"),
    (["range", *with_option(EXAMPLE, "loss1", "40000%")],
     "--loss1 40000%: % may end only a whole number from -32768 to 32767, as in 5%"),
    (["range", *with_option(EXAMPLE, "loss1", "2.5&")],
     "--loss1 2.5&: & may end only a whole number from -2147483648 to 2147483647, as in 5&"),
    (["range", *with_option(EXAMPLE, "terrain", "suburban")],
     "--terrain suburban: must be C, S or R; did you mean S (Suburban)?"),
    (["range", *with_option(EXAMPLE, "surface", "x")], "--surface x: must be M, A or F"),
    ([*SWEEP, "--from", "10", "--to", "100", "--step", "0"], "--step 0: must not be 0"),
    ([*SWEEP, "--from", "10", "--to", "100", "--step", "-1"], "--step -1: points away from --to 100"),
    ([*SWEEP, "--from", "1", "--to", "100001", "--step", "1"],
     "--step 1: gives 100001 points, more than 100000"),
    ([*SWEEP, "--from", "10", "--to", "100"], "--step: required option missing"),
    ([*SWEEP, "--from", "x", "--to", "100", "--step", "1"], "--from x: not a number"),
    ([*SWEEP, "--from", "-2", "--to", "10", "--step", "1"],
     "--height2 -2 (sweep point 1): must be more than 0 ft"),
    ([*SWEEP, "--from", "4", "--to", "-1", "--step", "-2"],
     "--height2 0 (sweep point 3): must be more than 0 ft"),
    ([*SWEEP, "--from", "1", "--to", "9", "--step", "1", "--height2", "5"],
     "--height2 5: the sweep sets height2 itself"),
    (["sweep", "terrain", *link_args(EXAMPLE), "--from", "1", "--to", "2", "--step", "1"],
     "sweep terrain: not a parameter to sweep; one of frequency, power, sensitivity, height1, "
     "gain1, loss1, height2, gain2, loss2"),
    ([*SWEEP, "--from", "1", "--to", "2", "--step", "1", "--format", "csv", "--chart"],
     "--chart: only with --format text"),
]


@pytest.mark.parametrize("args,message", MISTAKES, ids=[m for _, m in MISTAKES])
def test_a_mistake_is_one_line_on_standard_error_and_status_2(args, message):
    result = run(*args)
    assert result.returncode == 2
    assert result.stdout == b""
    assert result.stderr.decode() == mistake_text(args, message)


def test_a_failed_write_is_not_status_0():
    with open("/dev/full", "w") as full:
        result = subprocess.run([SKALDOR, "range", *link_args(EXAMPLE)], stdout=full,
                                capture_output=False, stderr=subprocess.DEVNULL, timeout=30)
    assert result.returncode != 0


# --- the chart ------------------------------------------------------------------------------

CHART_SWEEP = ["sweep", "frequency", "--from", "50", "--to", "450", "--step", "25",
               *fixed_args(EXAMPLE[1:], "frequency"), "--chart"]

CHART_TABLE = """\
Sweep of Frequency (MHz.) from 50 to 450 in steps of 25: 17 points

Frequency  System Gain  Range  Add'l Gain Req'd
   (MHz.)        (dB.)  (mi.)             (dB.)
       50         67.6   32.8
       75         67.6   27.1
      100         67.6   23.4
      125         67.6   20.8
      150         67.6   18.8
      175         67.6   17.2
      200         67.6   15.9
      225         67.6   14.7
      250         67.6   13.8
      275         67.6   12.9
      300         67.6   12.2
      325         67.6   11.5
      350         67.6   10.9
      375         67.6   10.3
      400         67.6    9.8
      425         67.6    9.3
      450         67.6    8.9
"""

CHART_BRAILLE = """\
Range (mi.)
32.8 ┤⠱⡀
     │ ⠘⡄
     │  ⠈⢆
     │   ⠈⢢
     │     ⠑⢄
     │       ⠣⡀
     │        ⠈⠢⢄
     │           ⠉⠢⣀
     │              ⠑⠢⢄⡀
     │                 ⠈⠑⠢⢄⡀
     │                     ⠈⠑⠒⠤⣀
     │                          ⠉⠒⠢⠤⣀⡀
     │                               ⠈⠉⠑⠒⠒⠤⠤⢄⣀⡀
     │                                        ⠈⠉⠉⠒⠒⠤⠤⢄⣀⡀
     │                                                 ⠈⠉⠉⠒⠒⠤⠤⠤⢄⣀⣀⣀
 8.9 ┤                                                             ⠉⠉⠑⠒⠒⠒⠤⠤⠤⠤⢄⣀⣀
     └──────────────────────────────────────────────────────────────────────────
      50                                                                     450
                                   Frequency (MHz.)
"""

CHART_ASCII = """\
Range (mi.)
32.8 +*
     | *
     |  **
     |    *
     |     **
     |       **
     |         **
     |           **
     |             ****
     |                 ****
     |                     *****
     |                          *********
     |                                   *********
     |                                            *********
     |                                                     **************
 8.9 +                                                                   *******
     +--------------------------------------------------------------------------
      50                                                                     450
                                   Frequency (MHz.)
"""


def test_a_fixed_sweep_draws_its_chart_in_braille_or_in_ascii_as_the_locale_says():
    for env, chart in [({"LANG": "C.UTF-8"}, CHART_BRAILLE), ({"LANG": "C", "LC_ALL": "C"}, CHART_ASCII),
                       ({"LANG": "", "LC_ALL": "en_US.UTF-8"}, CHART_BRAILLE)]:
        want = CHART_TABLE + "\n" + chart
        got = ok(*CHART_SWEEP, env=env)
        assert got == want, f"with {env}"


def test_on_a_terminal_the_chart_is_drawn_by_default_as_wide_as_the_terminal():
    args = [a for a in CHART_SWEEP if a != "--chart"]
    assert "Range (mi.)\n" not in ok(*args), "a chart in text that is not on a terminal"
    with Pty([SKALDOR, *args], columns=100, env={"LANG": "C.UTF-8"}) as pty:
        assert pty.wait_exit() == 0
        text = pty.output.decode().replace("\r\n", "\n")
    lines = text.split("\n")
    assert "Range (mi.)" in lines
    axis = next(line for line in lines if "\u2514" in line)
    assert len(axis) == 100
    assert max(len(line) for line in lines) == 100


# --- bash completion ------------------------------------------------------------------------


def complete(*words):
    """What completion offers for the last word of `skaldor words...`."""
    line = " ".join(["skaldor", *words])
    script = (f"source {COMPLETION}\n"
              f"COMP_WORDS=(skaldor {' '.join(repr(w) if w else repr('') for w in words)})\n"
              f"COMP_CWORD={len(words)}\nCOMP_LINE={line!r}\n_skaldor\n"
              "printf '%s\\n' \"${COMPREPLY[@]}\"")
    result = subprocess.run(["bash", "--norc", "-c", script], capture_output=True, text=True,
                            timeout=30)
    assert result.returncode == 0, result.stderr
    return sorted(w for w in result.stdout.split("\n") if w)


@pytest.mark.skipif(shutil.which("bash") is None, reason="bash is not installed")
def test_bash_completion_offers_subcommands_options_parameters_and_letters():
    assert complete("") == ["--help", "--version", "help", "range", "solve", "sweep"]
    assert complete("range", "--he") == ["--height1", "--height2", "--help"]
    assert complete("sweep", "") == sorted(OPTIONS[:9])
    assert complete("sweep", "power", "--s") == ["--sensitivity", "--step", "--surface"]
    assert complete("range", "--terrain", "") == ["C", "R", "S"]
    # One list of formats for --format in every command, as the completions keep one per option
    # name: sweep refuses the maps' formats itself.
    assert complete("sweep", "gain1", "--format", "") == ["csv", "geojson", "json", "kml", "text"]
    assert complete("range", "--power", "") == []
