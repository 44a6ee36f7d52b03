"""`skaldor range --input FILE`: a link per row of a CSV file, each giving the figures one `range`
gives for it, in every format and in the input's order; bad rows told with their row, option,
value and reason and the run going on; results written while the input still comes."""

import csv
import io
import json
import os
import select
import subprocess
import time

import pytest

from example_link import EXAMPLE, OPTIONS
from harness import DEADLINE, Pty, binary_path, mistake_text

SKALDOR = binary_path()
ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}

ROWS = [
    EXAMPLE,
    ["150", "1", "11.22", "6.25", "0", "0", "6.25", "0", "0", "R", "F"],
    ["146", "0", "0.3", "50", "3", "2", "20", "0", "1", "S", "A"],       # no power
    ["1E3", "&H10", "5%", "1 2 0", "-3", "-2", "0.001", "2.25", "-0", "c", "m"],
    ["146", "25", "0.3", "50", "3", "2", "20", "0", "1", "x", "A"],       # no such terrain
    ["146", "37dBm", "-122dBm", "15m", "3", "2", "6.1m", "0", "1", "s", "a"],
    ["450", "0.5", "0.15", "200", "12.25", "0.35", "30", "9.5", "1.5", "S", "F"],
]
BAD = {4: ("power", "0", "must be more than 0 W"), 6: ("terrain", "x", "must be C, S or R")}


def table(rows, header=OPTIONS):
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\r\n")
    writer.writerow(header)
    writer.writerows(rows)
    return out.getvalue()


def run(*args, stdin=None):
    return subprocess.run([SKALDOR, *args], input=stdin, capture_output=True, env=ENV, timeout=60)


def link_args(answers, options=OPTIONS):
    return [a for option, answer in zip(options, answers) for a in (f"--{option}", answer)]


def one_range(answers, options=OPTIONS, extra=()):
    result = run("range", *link_args(answers, options), *extra, "--format", "csv")
    assert result.returncode == 0, result.stderr
    return next(csv.DictReader(io.StringIO(result.stdout.decode(), newline="")))


@pytest.fixture
def links_file(tmp_path):
    path = tmp_path / "links.csv"
    path.write_text(table(ROWS), newline="")
    return str(path)


def test_each_good_row_gives_the_figures_of_one_range_and_each_bad_row_its_mistake(links_file):
    result = run("range", "--input", links_file, "--format", "csv")
    assert result.returncode == 5
    records = list(csv.DictReader(io.StringIO(result.stdout.decode(), newline="")))
    assert [int(r["row"]) for r in records] == list(range(2, 2 + len(ROWS)))
    for record, answers in zip(records, ROWS):
        row = int(record.pop("row"))
        error = record.pop("error")
        if row in BAD:
            option, value, reason = BAD[row]
            assert error == f"--{option} {value}: {reason}"
            assert set(record.values()) == {""}
        else:
            assert error == ""
            assert record == one_range(answers)
    told = result.stderr.decode().splitlines()
    assert told == [f"skaldor: --input {links_file}, row {row}: --{o} {v}: {r}"
                    for row, (o, v, r) in sorted(BAD.items())]


def test_json_lines_carry_the_same_figures_and_the_mistakes_apart(links_file):
    result = run("range", "--input", links_file, "--format", "json")
    assert result.returncode == 5
    lines = result.stdout.decode().splitlines()
    assert len(lines) == len(ROWS)
    for line, answers in zip(lines, ROWS):
        item = json.loads(line)
        assert item["layout_version"] == 2
        row = item.pop("row")
        if row in BAD:
            option, value, reason = BAD[row]
            assert item["error"] == {"message": f"--{option} {value}: {reason}", "option": option,
                                     "value": value, "reason": reason}
        else:
            single = json.loads(run("range", *link_args(answers), "--format", "json").stdout)
            assert item == single


def test_json_lines_write_a_byte_outside_utf8_as_text_shows_it_and_every_row_around_it(tmp_path):
    path = tmp_path / "bytes.csv"
    good = ",".join(ROWS[0]).encode()
    path.write_bytes(b"\n".join([",".join(OPTIONS).encode(), good,
                                 good.replace(b"25", b"25\xff", 1), good]) + b"\n")
    result = run("range", "--input", str(path), "--format", "json")
    assert result.returncode == 5, result.stderr
    lines = [json.loads(line) for line in result.stdout.decode("utf-8").splitlines()]
    assert [line["row"] for line in lines] == [2, 3, 4]
    assert lines[1]["error"] == {"message": "--power 25\\xff: not a number", "option": "power",
                                 "value": "25\\xff", "reason": "not a number"}
    assert {**lines[2], "row": 2} == lines[0]
    assert result.stderr.decode().endswith("row 3: --power 25\\xff: not a number\n")


def test_text_is_a_line_per_row_within_80_columns(links_file):
    result = run("range", "--input", links_file)
    lines = result.stdout.decode().splitlines()
    assert lines[0].split() == ["Row", "Frequency", "System", "Gain", "Range", "Add'l", "Gain",
                                "Req'd"]
    assert lines[2].split() == ["2", "146", "67.6", "19.1"]
    assert lines[3].split() == ["3", "150", "0.0", "0.2", "30.0"]
    assert lines[4].split(None, 1) == ["4", "--power 0: must be more than 0 W"]
    assert max(len(line) for line in lines) <= 80
    metric = run("range", "--input", links_file, "--units", "metric").stdout.decode().splitlines()
    assert "(km.)" in metric[1] and metric[2].split()[3] == "30.7"


def test_standard_input_and_options_that_fill_the_columns_the_file_lacks():
    options = [o for o in OPTIONS if o not in ("terrain", "gain2")]
    rows = [[a for o, a in zip(OPTIONS, r) if o in options] for r in (ROWS[0], ROWS[6])]
    result = run("range", "--input", "-", "--terrain", "R", "--gain2", "4", "--format", "csv",
                 stdin=table(rows, options).encode())
    assert (result.returncode, result.stderr) == (0, b"")
    records = list(csv.DictReader(io.StringIO(result.stdout.decode(), newline="")))
    for record, answers in zip(records, rows):
        del record["row"], record["error"]
        assert record == one_range(answers, options, ["--terrain", "R", "--gain2", "4"])


def test_quoted_fields_empty_lines_and_a_byte_order_mark():
    text = ("\ufeff" + ",".join(OPTIONS) + "\r\n" + '"146","2""5",0.3,50,3,2,20,0,1,S,A\r\n\r\n'
            + "146,25,0.3,50,3,2,20,0,1,S,A\r\n")
    result = run("range", "--input", "-", "--format", "csv", stdin=text.encode())
    assert result.returncode == 5
    records = list(csv.DictReader(io.StringIO(result.stdout.decode(), newline="")))
    assert [(r["row"], r["error"]) for r in records] == \
        [("2", "--power 2\"5: not a number"), ("4", "")]


FILE_MISTAKES = [
    ("frequency,powr\n", "--input -: column 2 (powr): not an option; did you mean 'power'?"),
    ("", "--input -: no header line naming the columns"),
    ("146,25,0.3\n", "--input -: column 1 (146): not an option"),
    # What many spreadsheets export where the comma is the decimal point.
    ("frequency;power;sensitivity\n146;25;0.3\n", "--input -: column 1 (frequency;power;"
     "sensitivity): not an option; columns are separated by commas, not semicolons"),
    ("frequency\tpower\n", "--input -: column 1 (frequency\\tpower): not an option; columns are "
     "separated by commas, not tabs"),
    ("power,power\n", "--input -: column 2 (power): named twice"),
    (",".join(OPTIONS) + "\n", "--power 5: also a column of --input -"),
    (",".join(OPTIONS[:-1]) + "\n",
     "--surface: required option missing, nor a column of --input -"),
    (",".join(OPTIONS[:-3]) + "\n",
     "--loss2, --terrain and --surface: required options missing, nor columns of --input -"),
]


@pytest.mark.parametrize("text,message", FILE_MISTAKES, ids=[m for _, m in FILE_MISTAKES])
def test_a_file_that_gives_no_links_is_a_mistake(text, message):
    extra = ["--power", "5"] if "also a column" in message else []
    result = run("range", "--input", "-", *extra, stdin=text.encode())
    assert (result.returncode, result.stdout) == (2, b"")
    assert result.stderr.decode() == mistake_text(["range"], message)


def test_an_unreadable_file_is_a_mistake(tmp_path):
    for path, reason in [(str(tmp_path), "Is a directory"),
                         (str(tmp_path / "none.csv"), "No such file or directory")]:
        result = run("range", "--input", path)
        assert result.returncode == 2
        assert result.stderr.decode() == mistake_text(
            ["range"], f"--input {path}: cannot read it: {reason}")


def test_results_are_written_while_the_input_still_comes():
    process = subprocess.Popen([SKALDOR, "range", "--input", "-", "--format", "csv"],
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=ENV)
    try:
        # Rows that fit in the pipe whole, so that writing them needs no reader yet.
        process.stdin.write(table([ROWS[0]] * 1500).encode())
        process.stdin.flush()
        # The input is still open: the rows so far must have their results already.
        deadline = time.monotonic() + 15
        got = b""
        while got.count(b"\r\n") < 1000 and time.monotonic() < deadline:
            if select.select([process.stdout], [], [], 0.5)[0]:
                got += os.read(process.stdout.fileno(), 1 << 16)
        assert got.count(b"\r\n") >= 1000
        assert process.poll() is None
    finally:
        process.stdin.close()
        process.stdout.read()
        process.wait(timeout=30)
    assert process.returncode == 0


def test_a_long_file_gives_what_the_same_rows_give_through_a_pipe(tmp_path):
    # A file is worked out in blocks on several cores; a pipe row by row. Both give the rows in
    # order, with each bad row told where it falls.
    rows = [ROWS[i % len(ROWS)] for i in range(5000)]
    path = tmp_path / "long.csv"
    path.write_text(table(rows), newline="")
    for format_ in ["csv", "json", "text"]:
        from_file = run("range", "--input", str(path), "--format", format_)
        from_pipe = run("range", "--input", "-", "--format", format_,
                        stdin=path.read_bytes())
        assert from_file.returncode == from_pipe.returncode == 5
        assert from_file.stdout == from_pipe.stdout
        assert from_file.stderr.replace(str(path).encode(), b"-") == from_pipe.stderr
    told = [int(line.split("row ")[1].split(":")[0])
            for line in from_pipe.stderr.decode().splitlines()]
    assert told == [i + 2 for i in range(5000) if i % len(ROWS) + 2 in BAD]


# A byte that would act on a terminal, and a NUL, in a field: each as the value, the option and
# the message that names it, on standard error, in text, in the CSV error column and in JSON.
ODD_FIELDS = [
    # Each: the option, the field's bytes, its value as shown, and the reason.
    ("power", b"25\x00x", r"25\x00x", "not a number"),
    ("terrain", b"\x1b[31mX", r"\e[31mX", "must be C, S or R"),
    ("terrain", b"X\x07", r"X\x07", "must be C, S or R"),
    ("terrain", b"\xc2\x9b2J", r"\xc2\x9b2J", "must be C, S or R"),
    ("surface", b"A\xff", r"A\xff", "must be M, A or F"),
]


@pytest.mark.parametrize("option,field,shown,reason", ODD_FIELDS,
                         ids=[s for _, _, s, _ in ODD_FIELDS])
def test_a_control_byte_or_nul_in_a_field_is_shown_escaped_in_every_output(option, field, shown,
                                                                           reason):
    row = [field if o == option else v.encode() for o, v in zip(OPTIONS, EXAMPLE)]
    text = ",".join(OPTIONS).encode() + b"\n" + b",".join(row) + b"\n"
    message = f"--{option} {shown}: {reason}"
    csv_run = run("range", "--input", "-", "--format", "csv", stdin=text)
    assert csv_run.returncode == 5
    assert csv_run.stderr.decode() == f"skaldor: --input -, row 2: {message}\n"
    record = next(csv.DictReader(io.StringIO(csv_run.stdout.decode(), newline="")))
    assert record["error"] == message
    lines = run("range", "--input", "-", stdin=text).stdout.decode().splitlines()
    assert lines[2].split(None, 1) == ["2", message]
    if b"\xff" not in field:  # JSON strings are UTF-8
        item = json.loads(run("range", "--input", "-", "--format", "json", stdin=text).stdout)
        value = field.decode()
        assert item["error"] == {"message": f"--{option} {value}: {reason}", "option": option,
                                 "value": value, "reason": reason}


def test_a_nul_in_the_header_is_shown_escaped():
    result = run("range", "--input", "-", stdin=b"frequency,pow\x00er\n")
    assert result.stderr.decode() == mistake_text(
        ["range"], r"--input -: column 2 (pow\x00er): not an option; did you mean 'power'?")


@pytest.mark.parametrize("option", ["power", "terrain"])
def test_an_empty_field_is_worded_as_an_empty_option_is(option):
    row = ["" if o == option else v for o, v in zip(OPTIONS, EXAMPLE)]
    result = run("range", "--input", "-", stdin=table([row]).encode())
    given = run("range", *link_args([v for v in row]))
    message = f"--{option} '': needs a value"
    assert result.stderr.decode() == f"skaldor: --input -, row 2: {message}\n"
    assert given.stderr.decode() == mistake_text(["range"], message)


def read_until(process, enough, deadline=DEADLINE):
    """Standard output and error of a running process, read until `enough(out, err)` holds or
    the deadline passes."""
    got = {process.stdout.fileno(): b"", process.stderr.fileno(): b""}
    end = time.monotonic() + deadline
    while not enough(*got.values()) and time.monotonic() < end:
        for fd in select.select(list(got), [], [], 0.1)[0]:
            got[fd] += os.read(fd, 1 << 16)
    return tuple(got.values())


def one_core():
    os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})


@pytest.mark.parametrize("cores", ["every core", "one core"])
def test_a_pause_inside_a_row_holds_back_nothing_that_came_before_it(cores):
    # On one core the rows are worked out one by one, on more in blocks: either way the header and
    # the rows that came whole have their results, and a bad row its mistake, while the input
    # waits in the middle of the next row.
    rows = [ROWS[0], ROWS[2], ROWS[1], ROWS[6]]
    text = table(rows).encode()
    whole = run("range", "--input", "-", "--format", "csv", stdin=text)
    before = b"".join(whole.stdout.splitlines(keepends=True)[:4])  # the header and three rows
    process = subprocess.Popen([SKALDOR, "range", "--input", "-", "--format", "csv"],
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, env=ENV,
                               preexec_fn=one_core if cores == "one core" else None)
    try:
        cut = len(table(rows[:3]).encode()) + 10
        process.stdin.write(text[:cut])
        process.stdin.flush()
        out, err = read_until(process, lambda out, err: len(out) >= len(before) and err)
        assert (out, err) == (before, whole.stderr)
        assert process.poll() is None
        process.stdin.write(text[cut:])
    finally:
        rest, _ = process.communicate(timeout=DEADLINE)
    assert process.returncode == whole.returncode == 5
    assert out + rest == whole.stdout


@pytest.mark.parametrize("source", ["a file", "standard input"])
def test_an_endless_header_is_refused_at_once(source):
    path = "/dev/zero" if source == "a file" else "-"
    with open("/dev/zero", "rb") as zeros:
        result = subprocess.run([SKALDOR, "range", "--input", path], stdin=zeros,
                                capture_output=True, env=ENV, timeout=DEADLINE)
    assert (result.returncode, result.stdout) == (2, b"")
    assert result.stderr.decode() == mistake_text(
        ["range"], f"--input {path}: the header line has a record longer than 65536 bytes")


def test_links_typed_on_a_terminal_are_asked_for_and_each_answered_at_once():
    piped = run("range", "--input", "-", "--format", "csv", stdin=table([ROWS[0]]).encode())
    with Pty([SKALDOR, "range", "--input", "-", "--format", "csv"]) as pty:
        pty.wait_output(b"skaldor: reading links from the terminal, a header row first; "
                        b"Ctrl+D ends them\r\n")
        pty.send(",".join(OPTIONS).encode() + b"\n")
        pty.send(",".join(ROWS[0]).encode() + b"\n")
        pty.wait_output(piped.stdout.splitlines()[1])  # before the input ends
        pty.send(b"\x04")
        assert pty.wait_exit() == 0
