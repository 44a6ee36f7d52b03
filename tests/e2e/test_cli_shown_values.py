"""Values from the command line as its output shows them: a control byte typed in a value is shown
escaped and never reaches the terminal, and a value is written in digits as a person types it,
never in an exponent form where digits do."""

import csv
import io
import json
import os
import re
import subprocess

import pytest

from example_link import link_args as link
from harness import Pty, binary_path, mistake_text

SKALDOR = binary_path()
ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}


def run(*args):
    return subprocess.run([SKALDOR, *args], capture_output=True, env=ENV, timeout=30)


# --- control bytes -------------------------------------------------------------------------

SWEEPABLE = "frequency, power, sensitivity, height1, gain1, loss1, height2, gain2, loss2"

CONTROL_MISTAKES = [
    # An escape sequence that would retitle the terminal and clear it.
    (["range", *link(power="\x1b]0;x\a\x1b[2J")], r"--power \e]0;x\x07\e[2J: not a number"),
    (["\x1b[2J"], r"\e[2J: unknown command"),
    (["range", "--\x1b[2J"], r"--\e[2J: unknown option"),
    (["range", *link(frequency="1\r\nx\t")],
     r"--frequency 1\r\nx\t: x is no unit; the units of frequency are MHz, kHz or GHz"),
    # CSI as a C1 control, in UTF-8 and as the single byte of 8-bit terminals.
    (["range", *link(terrain="\u009b2J")], r"--terrain \xc2\x9b2J: must be C, S or R"),
    ([b"sweep", b"\x9b2J"], r"sweep \x9b2J: not a parameter to sweep; one of " + SWEEPABLE),
    (["range", *link(surface="\x7f\x01")], r"--surface \x7f\x01: must be M, A or F"),
]


@pytest.mark.parametrize("args,message", CONTROL_MISTAKES, ids=[m for _, m in CONTROL_MISTAKES])
def test_a_mistake_shows_the_control_bytes_of_a_value_escaped(args, message):
    result = run(*args)
    assert (result.returncode, result.stdout) == (2, b"")
    assert result.stderr == mistake_text(args, message).encode()


def test_a_value_with_blanks_that_are_control_bytes_stays_on_its_row():
    # TAB, CR and LF are blanks to the numeric conversion, so the power is 25; its Spec. column
    # shows what was typed, and every other row is that of the power typed as 25.
    lines = run("range", *link(power=" 2\t5\r\n")).stdout.decode().split("\n")
    want = run("range", *link()).stdout.decode().split("\n")
    want[4] = r" 1  Xmtr #1: Power Out (W.)            2\t5\r\n   14.0"
    assert lines == want


TERMINAL_RUNS = [
    ["range", *link(power=" 2\t5\r\n")],
    ["range", *link(power="\x1b]0;x\a\x1b[2J")],
    ["\x1b[2J"],
    ["sweep", "height2", "--from", "1", "--to", "3", "--step", "1",
     *link(gain1="\t3\r")[:12], *link()[14:]],
]


@pytest.mark.parametrize("args", TERMINAL_RUNS, ids=["table", "mistake", "command", "sweep"])
def test_the_terminal_receives_no_control_byte_from_a_value(args):
    with Pty([SKALDOR, *args], env={"LANG": "C.UTF-8"}) as pty:
        pty.wait_exit()
        output = bytes(pty.output)
    assert output, "nothing on the terminal"
    # Line ends are the terminal's own CR LF; nothing else below 32, no DEL, no C1 control.
    assert not re.search(rb"[\x00-\x09\x0b-\x0c\x0e-\x1f\x7f]|\r(?!\n)|(?<!\r)\n|\xc2[\x80-\x9f]",
                         output), output


# --- values as typed -------------------------------------------------------------------------


def fixed(swept, **values):
    """The link's options but the swept one."""
    return link(without=swept, **values)


HEIGHTS = ["sweep", "height2", "--from", "99998", "--to", "100000", "--step", "1",
           *fixed("height2")]


def ok(*args):
    result = run(*args)
    assert (result.returncode, result.stderr) == (0, b"")
    return result.stdout.decode()


def test_a_swept_value_is_written_in_digits_in_the_title_the_table_and_the_chart():
    text = ok(*HEIGHTS, "--chart")
    lines = text.split("\n")
    assert lines[0] == \
        "Sweep of Sta #2: Ant Height (ft.) from 99998 to 100000 in steps of 1: 3 points"
    assert [line.split()[0] for line in lines[4:7]] == ["99998", "99999", "100000"]
    # The chart's x axis, under its bottom line: the first and the last value.
    axis = lines[lines.index(next(line for line in lines if "\u2514" in line)) + 1]
    assert axis.split() == ["99998", "100000"]
    assert "e+" not in text


TYPED_RECORDS = [
    # Each: the arguments, the CSV column, its values.
    (HEIGHTS, "height2", ["99998", "99999", "100000"]),
    (["sweep", "frequency", "--from", "1E6", "--to", "3E6", "--step", "1E6", *fixed("frequency")],
     "frequency", ["1000000", "2000000", "3000000"]),
    (["sweep", "sensitivity", "--from", "0.00001", "--to", "0.00003", "--step", "0.00001",
      *fixed("sensitivity")], "sensitivity", ["0.00001", "0.00002", "0.00003"]),
    (["range", *link(power="100000")], "power", ["100000"]),
    (["range", *link(frequency="&H100000")], "frequency", ["1048576"]),
    (["range", *link(height1="1E15")], "height1", ["1000000000000000"]),
]


@pytest.mark.parametrize("args,column,values", TYPED_RECORDS,
                         ids=[f"{a[0]} {c}" for a, c, _ in TYPED_RECORDS])
def test_a_value_is_written_in_digits_in_csv_and_json(args, column, values):
    records = list(csv.DictReader(io.StringIO(ok(*args, "--format", "csv"), newline="")))
    assert [record[column] for record in records] == values
    text = ok(*args, "--format", "json")
    # JSON writes the same digits, with the ".0" it gives every whole number.
    spelled = [v if "." in v else v + ".0" for v in values]
    if args[0] == "sweep":
        found = re.findall(r'^    \{\n      "value": ([^,\n]+)', text, re.M)
        assert found == spelled
        assert re.search(rf'"from": {re.escape(spelled[0])},\n  "to": {re.escape(spelled[-1])},',
                         text)
    else:
        data = json.loads(text)
        item = data["frequency"] if column == "frequency" else \
            next(p for p in data["parameters"] if p["option"] == column)
        assert re.search(rf'"entry": "[^"]*",\n\s*"value": {re.escape(spelled[0])}[,\n]', text)
        assert float(spelled[0]) == item["value"]


def test_a_sweep_point_in_a_mistake_is_written_in_digits():
    result = run("sweep", "power", "--from", "-100000", "--to", "1", "--step", "100001",
                 *fixed("power"))
    assert result.stderr.decode() == mistake_text(
        ["sweep"], "--power -100000 (sweep point 1): must be more than 0 W")


# --- a loss as given --------------------------------------------------------------------------


@pytest.mark.parametrize("loss", ["loss1", "loss2"])
def test_a_loss_is_the_value_as_given_in_range_and_in_sweep_alike(loss):
    # -2 dB and 2 dB of loss are the same loss: the gain is -2 for both. The loss's own column
    # and member are the value as given, as the Spec. column shows it and as a sweep runs over it.
    ranges = {}
    for value in ["-2", "2"]:
        text = ok("range", *link(**{loss: value}), "--format", "csv")
        record = next(csv.DictReader(io.StringIO(text, newline="")))
        data = json.loads(ok("range", *link(**{loss: value}), "--format", "json"))
        item = next(p for p in data["parameters"] if p["option"] == loss)
        assert (record[loss], item["value"], item["entry"]) == (value, float(value), value)
        assert (record[f"{loss}_gain"], item["gain"]["value"]) == ("-2", -2.0)
        ranges[value] = record
    sweep = ["sweep", loss, "--from", "-2", "--to", "2", "--step", "4", *fixed(loss)]
    records = list(csv.DictReader(io.StringIO(ok(*sweep, "--format", "csv"), newline="")))
    points = json.loads(ok(*sweep, "--format", "json"))["points"]
    assert [r[loss] for r in records] == ["-2", "2"] and [p["value"] for p in points] == [-2, 2]
    for record, value in zip(records, ["-2", "2"]):
        for column in [loss, f"{loss}_gain", "system_gain", "range", "additional_gain"]:
            assert record[column] == ranges[value][column]
    lines = ok("range", *link(**{loss: "-2"})).split("\n")
    assert lines[8 if loss == "loss1" else 11].split()[-2:] == ["-2", "-2.0"]


# --- a range too far for km -------------------------------------------------------------------

# 3E38 dB at 20 MHz: 2.8323203e+38 miles, which a float holds, and 4.558e+38 km, which none does.
FAR = {"frequency": "20", "gain1": "3E38"}
FAR_MILES = "% 283.2E+36"
FAR_KM = "% 455.8E+36"


def screen_of(answers):
    """The final screen of a piped session that answers the prompts and quits."""
    keys = "".join(f"{answer}\n" for answer in answers) + "Q\n"
    result = subprocess.run([SKALDOR], input=keys.encode(), capture_output=True, env=ENV,
                            timeout=30)
    assert result.returncode == 0
    return result.stdout.decode()


def test_a_range_too_far_for_km_is_the_screens_range_in_miles():
    from example_link import EXAMPLE, OPTIONS
    answers = [FAR.get(option, value) for option, value in zip(OPTIONS, EXAMPLE)]
    row = f"Range (mi.) = {FAR_MILES}       System Gain (dB.) = % 300.0E+36"
    assert row in screen_of(answers).split("\n")
    assert row in ok("range", *link(**FAR)).split("\n")


FAR_KM_OUTPUTS = [
    # Each: the arguments and how the range in km is read from their output.
    (["range", "--units", "metric"],
     lambda out: re.search(r"^Range \(km\.\) = (.{11})  ", out, re.M).group(1)),
    (["range", "--format", "csv"], lambda out: next(csv.DictReader(io.StringIO(out)))),
    (["range", "--format", "json"], lambda out: json.loads(out)["range_km"]),
    (["sweep", "gain1", "--from", "3E38", "--to", "3E38", "--step", "1", "--units", "metric"],
     lambda out: out.rstrip("\n").split("\n")[-1][-len(FAR_KM):]),  # the point's last cell
    (["sweep", "gain1", "--from", "3E38", "--to", "3E38", "--step", "1", "--format", "json"],
     lambda out: json.loads(out)["points"][0]["range_km"]),
]
FAR_KM_FIGURES = [FAR_KM, {"range_km_shown": FAR_KM, "range_km": ""},
                  {"shown": FAR_KM, "value": None}, FAR_KM,
                  {"shown": FAR_KM, "value": None}]


@pytest.mark.parametrize("args,read,figure",
                         [(a, r, f) for (a, r), f in zip(FAR_KM_OUTPUTS, FAR_KM_FIGURES)],
                         ids=[" ".join(a[::2][:2]) + " " + a[-1] for a, _ in FAR_KM_OUTPUTS])
def test_a_range_too_far_for_km_is_shown_in_the_pictures_exponent_form_with_no_value(
        args, read, figure):
    command, rest = args[0], args[1:]
    swept = rest[0] if command == "sweep" else None
    out = ok(command, *rest, *link(without=swept, **FAR))
    found = read(out)
    if isinstance(figure, dict) and "range_km" in figure:
        found = {name: found[name] for name in figure}
    assert found == figure


def test_a_row_too_far_for_km_gives_its_figures_in_every_format(tmp_path):
    from example_link import EXAMPLE, OPTIONS
    path = tmp_path / "far.csv"
    row = [FAR.get(option, value) for option, value in zip(OPTIONS, EXAMPLE)]
    path.write_text(",".join(OPTIONS) + "\n" + ",".join(row) + "\n")
    text = ok("range", "--input", str(path), "--units", "metric")
    assert text.split("\n")[2].split() == ["2", "20", "%", "300.0E+36", "%", "455.8E+36"]
    record = next(csv.DictReader(io.StringIO(ok("range", "--input", str(path), "--format", "csv"))))
    assert (record["range_shown"], record["range_km_shown"], record["range_km"], record["error"]) \
        == (FAR_MILES, FAR_KM, "", "")


def test_a_range_too_far_for_miles_names_the_gain_that_makes_it_so():
    result = run("range", *link(frequency="10", gain1="3E38"))
    assert result.stderr.decode() == mistake_text(
        ["range"], "--gain1 3E38: the range is too large for single precision (3.4E+38 or more)")
