"""The command line's conventions: `skaldor help`, the line after every mistake that says where to
read more, suggestions for what was probably meant, text for people within 80 columns, and CSV and
JSON named in one style, every column and member listed in the manual page, the JSON carrying the
version of its layout."""

import csv
import io
import json
import os
import re
import subprocess

import pytest

from example_link import EXAMPLE, OPTIONS, link_args
from harness import binary_path, mistake_text

SKALDOR = binary_path()
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}


def run(*args, stdin=None):
    return subprocess.run([SKALDOR, *args], input=stdin, capture_output=True, env=ENV, timeout=60)


def link(without=None, **values):
    return link_args(without=without, **values)


def test_help_prints_what_the_help_options_print():
    assert run("help").stdout == run("--help").stdout
    # The help of help is the program's, which says what help does.
    assert (run("help", "help").returncode, run("help", "help").stdout) == (0, run("--help").stdout)
    for command in ["range", "sweep", "solve"]:
        assert run("help", command).stdout == run(command, "--help").stdout
        assert run("help", command).returncode == 0
    result = run("help", "rnage")
    assert result.returncode == 2
    assert result.stderr.decode() == mistake_text([], "help rnage: unknown command; did you mean "
                                                      "'range'?")


SUGGESTIONS = [
    (["rnage"], "rnage: unknown command; did you mean 'range'?"),
    (["slove", "power"], "slove: unknown command; did you mean 'solve'?"),
    (["range", "--frequncy", "146"], "--frequncy: unknown option; did you mean '--frequency'?"),
    (["range", "--loss", "2"], "--loss: unknown option; did you mean '--loss1' or '--loss2'?"),
    (["--hlep"], "--hlep: unknown option; did you mean '--help'?"),
    (["sweep", "heigth2", "--from", "1", "--to", "2", "--step", "1", *link("height2")],
     "sweep heigth2: not a parameter to sweep; did you mean 'height2'?"),
    (["solve", "pwer", "--range", "25", *link("power")],
     "solve pwer: not a parameter to solve for; did you mean 'power'?"),
    (["range", *link(terrain="suburban")],
     "--terrain suburban: must be C, S or R; did you mean S (Suburban)?"),
    (["range", *link(surface="Flt")], "--surface Flt: must be M, A or F; did you mean F (Flat)?"),
    (["range", *link(), "--format", "jsn"],
     "--format jsn: must be text, csv, json, geojson or kml; did you mean 'json'?"),
    (["range", *link(), "--units", "metrik"],
     "--units metrik: must be imperial or metric; did you mean 'metric'?"),
    # Nothing near: no guess.
    (["range", "--colour", "red"], "--colour: unknown option"),
    (["range", *link(gain1="")], "--gain1 '': needs a value"),
]


@pytest.mark.parametrize("args,message", SUGGESTIONS, ids=[m for _, m in SUGGESTIONS])
def test_a_mistake_says_what_was_probably_meant_and_where_to_read_more(args, message):
    result = run(*args)
    assert (result.returncode, result.stdout) == (2, b"")
    assert result.stderr.decode() == mistake_text(args, message)
    first, second = result.stderr.decode().splitlines()
    command = args[0] if args[0] in ("range", "sweep", "solve") else None
    assert second == f"Try 'skaldor {command + ' ' if command else ''}--help'."


LINKS_CSV = ",".join(OPTIONS) + "\n" + ",".join(EXAMPLE) + "\n" + \
    "146,25,0.3,0000000000000000000000000000000000000050,3,2,20,0,1,S,A\n"

TEXT_OUTPUTS = [
    ["--help"], ["range", "--help"], ["sweep", "--help"], ["solve", "--help"],
    ["range", *link()],
    ["range", *link(height1="0000000000000000000000000000000000000050")],
    ["range", *link(height1="15m"), "--units", "metric"],
    ["sweep", "height2", "--from", "10", "--to", "100", "--step", "10", "--chart",
     *link("height2")],
    ["sweep", "power", "--from", "0.001", "--to", "100000", "--step", "9999.999",
     *link("power")],
    ["sweep", "frequency", "--from", "30", "--to", "300", "--step", "30", *link("frequency"),
     "--units", "metric"],
    ["solve", "sensitivity", "--range", "24.854847", *link("sensitivity")],
    ["solve", "height2", "--range", "40km", *link("height2"), "--units", "metric"],
]


@pytest.mark.parametrize("args", TEXT_OUTPUTS, ids=[" ".join(a[:3]) for a in TEXT_OUTPUTS])
def test_text_for_people_fits_80_columns(args):
    result = run(*args)
    assert result.returncode == 0, result.stderr
    lines = result.stdout.decode().split("\n")
    assert max(len(line) for line in lines) <= 80, max(lines, key=len)


def test_a_file_of_links_as_text_fits_80_columns():
    result = run("range", "--input", "-", stdin=LINKS_CSV.encode())
    assert result.returncode == 0
    assert max(len(line) for line in result.stdout.decode().split("\n")) <= 80


# Every CSV column and JSON member the command line writes, by command.
def csv_columns(args, stdin=None):
    return next(csv.reader(io.StringIO(run(*args, "--format", "csv", stdin=stdin)
                                       .stdout.decode(), newline="")))


def json_members(value, found):
    if isinstance(value, dict):
        for key, item in value.items():
            found.add(key)
            json_members(item, found)
    elif isinstance(value, list):
        for item in value:
            json_members(item, found)
    return found


def written_names():
    commands = [
        ["range", *link()],
        ["sweep", "height2", "--from", "10", "--to", "30", "--step", "10", *link("height2")],
        ["sweep", "frequency", "--from", "100", "--to", "300", "--step", "100",
         *link("frequency")],
        ["solve", "power", "--range", "25", *link("power")],
    ]
    columns, members = set(), set()
    for args in commands:
        columns |= set(csv_columns(args))
        data = json.loads(run(*args, "--format", "json").stdout)
        assert data["layout_version"] == 2
        json_members(data, members)
    batch = (",".join(OPTIONS) + "\n" + ",".join(EXAMPLE) + "\n" +
             ",".join(["146", "0", *EXAMPLE[2:]]) + "\n").encode()
    columns |= set(csv_columns(["range", "--input", "-"], stdin=batch))
    for line in run("range", "--input", "-", "--format", "json", stdin=batch).stdout.splitlines():
        item = json.loads(line)
        assert item["layout_version"] == 2
        json_members(item, members)
    return columns, members


def test_csv_and_json_name_everything_in_one_style_listed_in_the_manual_page():
    columns, members = written_names()
    for name in columns | members:
        assert re.fullmatch(r"[a-z][a-z0-9]*(_[a-z0-9]+)*", name), name
    page = open(os.path.join(ROOT, "doc", "skaldor.1"), encoding="utf-8").read()
    section = page[page.index(".SH OUTPUT MEMBERS"):page.index(".SH PIPED MODE")]
    # Each name appears bold (or, for a parameter's columns, as NAME with its ending).
    listed = set(re.findall(r"\b([a-z][a-z0-9_]*)\b", section.replace("\\fB", " ")
                            .replace("\\fR", " ").replace("\\fI", " ")))
    for name in sorted(columns | members):
        generic = re.sub(r"^(frequency|power|sensitivity|height[12]|gain[12]|loss[12]|terrain|"
                         r"surface)(?=_|$)", "", name)
        if generic != name:
            assert f"NAME{generic}" in section.replace("\\fI", "").replace("\\fB", "") \
                .replace("\\fR", "").replace(" ", "") or name in listed, name
        else:
            assert name in listed, name


def manual_page():
    with open(os.path.join(ROOT, "doc", "skaldor.1"), encoding="utf-8") as page:
        return page.read()


@pytest.mark.parametrize("command", ["range", "sweep", "solve"])
def test_the_help_of_text_output_and_the_manual_page_explain_the_percent_mark(command):
    # A figure too wide for the screen's picture has a % before it, as on the screen.
    text = run(command, "--help").stdout.decode()
    assert "picture ####.#; a figure too\nwide for it has a % before it: %10000.0, or % 151.3E+36" \
        in text
    assert "a figure too wide for them is marked with a\n.B %\nbefore it" in manual_page()


def test_the_manual_page_has_examples_and_ends_with_see_also():
    sections = re.findall(r"^\.SH (.+)$", manual_page(), re.M)
    assert sections[:3] == ["NAME", "SYNOPSIS", "DESCRIPTION"]
    assert sections[-4:] == ["EXAMPLES", "REPORTING BUGS", "COPYRIGHT", "SEE ALSO"]
    examples = manual_page().split(".SH EXAMPLES\n")[1].split(".SH ")[0]
    for command in ["skaldor range", "skaldor sweep", "skaldor solve", "--input -"]:
        assert command.replace("-", "\\-") in examples, command


USAGES = [
    # Each: the command and its usage lines. What it cannot do without is outside the brackets;
    # LINK-OPTIONS stands for the eleven link options, each required.
    ("range", ["Usage: skaldor range LINK-OPTIONS [OPTIONS]",
               "   or: skaldor range --input FILE [LINK-OPTIONS] [OPTIONS]",
               "LINK-OPTIONS are --frequency to --surface below, each required; with --input,",
               "those the file has no column for."]),
    ("sweep", ["Usage: skaldor sweep PARAMETER --from A --to B --step S LINK-OPTIONS [OPTIONS]",
               "LINK-OPTIONS are --frequency to --surface below, each required but PARAMETER."]),
    ("solve", ["Usage: skaldor solve PARAMETER --range R LINK-OPTIONS [OPTIONS]",
               "LINK-OPTIONS are --frequency to --surface below, each required but PARAMETER."]),
    ("completion", ["Usage: skaldor completion SHELL [OPTIONS]"]),
]


@pytest.mark.parametrize("command,lines", USAGES, ids=[c for c, _ in USAGES])
def test_the_usage_line_marks_what_is_required(command, lines):
    text = run(command, "--help").stdout.decode().split("\n")
    assert text[1:1 + len(lines)] == lines
    assert text[1 + len(lines)] == ""


def test_the_version_gives_the_copyright_and_licence_and_the_help_where_to_report_bugs():
    # As GNU programs give them; the copyright and the licence are the copyright file's, the
    # address the package maintainer's, and the manual page says the same.
    with open(os.path.join(ROOT, "doc", "copyright"), encoding="utf-8") as file:
        copyright_file = file.read()
    holder = re.search(r"^Copyright: (.+)$", copyright_file, re.M).group(1)
    licence = re.search(r"^License: (.+)$", copyright_file, re.M).group(1)
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as file:
        address = re.search(r'SKALDOR_PACKAGE_MAINTAINER "[^"<]*<([^>]+)>"', file.read()).group(1)
    assert run("--version").stdout.decode().split("\n")[1:] == [
        f"Copyright (C) {holder}",
        f"License {licence} <https://opensource.org/licenses/{licence}>",
        "This is free software: you are free to change and redistribute it.",
        "There is NO WARRANTY, to the extent permitted by law.", ""]
    for args in [["--help"], *[[command, "--help"] for command in ["range", "sweep", "solve"]]]:
        assert run(*args).stdout.decode().endswith(f"\n\nReport bugs to: {address}\n"), args
    page = manual_page()
    assert f"Report bugs to <{address}>" in page
    assert f"Copyright \\(co {holder}.\nLicense {licence} <https://opensource.org/licenses/" \
           f"{licence}>" in page
