"""What a planner expects of the form, held against the command line: a choice of unit per field
kept in the address, the range in kilometres too, terrain and surface named in words, each
field's explanation as the command line's help gives it, and solve with its answers and
statuses."""

import json
import re
import subprocess

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

from example_link import OPTIONS
from link_page import LinkPage
from screen_page import wait_for

LINK = {"frequency": "146", "power": "25", "sensitivity": "0.3", "height1": "50", "gain1": "3",
        "loss1": "2", "height2": "20", "gain2": "0", "loss2": "1", "terrain": "S", "surface": "A"}


def cli(skaldor, *args):
    return subprocess.run([skaldor, *args], capture_output=True, text=True, timeout=30)


def options(values):
    return [f"--{name}={value}" for name, value in values.items()]


def cli_figures(skaldor, values):
    result = cli(skaldor, "range", *options(values), "--format", "json")
    assert result.returncode == 0, result.stderr
    report = json.loads(result.stdout)
    return {"gains": {p["option"]: p["gain"]["shown"] for p in report["parameters"]},
            "range": report["range"]["shown"], "rangeKm": report["range_km"]["shown"],
            "systemGain": report["system_gain"]["shown"]}


def form_figures(form):
    shown = form.shown()
    return {"gains": {o: shown["fields"][o]["gain"] for o in OPTIONS[1:]},
            "range": shown["range"], "systemGain": shown["systemGain"],
            "rangeKm": form.script("return document.getElementById('range-km').textContent")}


# A value typed with its unit chosen beside it, and the command line's option for the same.
UNITS = [
    ("power", "37", "dBm"),
    ("power", "0.5", "kW"),
    ("sensitivity", "-10", "dBuV"),
    ("height1", "15", "m"),
    ("height2", "6.25", "m"),
    ("frequency", "146520", "kHz"),
    ("frequency", "0.44", "GHz"),
]


@pytest.mark.parametrize("option,value,unit", UNITS, ids=[f"{o} {u}" for o, _, u in UNITS])
def test_a_chosen_unit_gives_the_command_lines_figures_and_stays_in_the_address(
        page, site, skaldor, option, value, unit):
    form = LinkPage(page, site, LINK)
    choice = Select(page.find_element(By.ID, "unit-" + option))
    assert choice.first_selected_option.text == choice.options[0].text
    form.type_into(option, value)
    choice.select_by_value(unit)
    want = cli_figures(skaldor, {**LINK, option: value + unit})
    wait_for(lambda: form_figures(form) == want, f"the figures of --{option} {value}{unit}")
    assert form.query()[option] == value + unit
    LinkPage(page, site, form.query())  # the address opens the same choice
    assert form.field(option).get_attribute("value") == value
    assert Select(page.find_element(By.ID, "unit-" + option)).first_selected_option.text == unit
    assert form_figures(form) == want


def test_a_unit_typed_in_the_value_wins_as_on_the_command_line(page, site, skaldor):
    form = LinkPage(page, site, LINK)
    form.type_into("height1", "15m")  # the choice says ft
    want = cli_figures(skaldor, {**LINK, "height1": "15m"})
    wait_for(lambda: form_figures(form) == want, "the figures of --height1 15m")


@pytest.mark.parametrize("values", [LINK, {**LINK, "frequency": "1296", "terrain": "c"},
                                    {**LINK, "power": "0.001", "surface": "f"}])
def test_the_range_is_in_miles_and_kilometres_as_the_command_line_gives_them(page, site,
                                                                              skaldor, values):
    assert form_figures(LinkPage(page, site, values)) == cli_figures(skaldor, values)


def test_each_field_says_what_it_takes_as_the_command_lines_help_does(page, site, skaldor):
    help_text = re.sub(r"\s+", " ", cli(skaldor, "range", "--help").stdout)
    LinkPage(page, site, LINK)
    for option in OPTIONS:
        about = page.find_element(By.ID, "help-" + option).text
        own = about.split("; C:")[0].split("; M:")[0]
        assert f"--{option} " in help_text and own in help_text, option
        described = page.find_element(By.ID, "field-" + option).get_attribute("aria-describedby")
        assert described.split() == [f"help-{option}", f"reason-{option}"]


@pytest.mark.parametrize("option,words", [("terrain", ["City", "Suburban", "Rural"]),
                                          ("surface", ["Mountains", "Average", "Flat"])])
def test_terrain_and_surface_are_choices_in_words_that_take_the_letters(page, site, skaldor,
                                                                         option, words):
    form = LinkPage(page, site, LINK)
    field = form.field(option)
    choices = form.script(f"""return [...document.getElementById(
        document.getElementById('field-{option}').getAttribute('list')).options]
        .map((o) => [o.value, o.label])""")
    assert choices == [[word[0], word] for word in words]
    for word in words:
        letter = word[0].lower()
        form.type_into(option, letter)
        want = cli_figures(skaldor, {**LINK, option: letter})
        wait_for(lambda: form_figures(form) == want, f"--{option} {letter}")
        assert page.find_element(By.ID, "word-" + option).text == word
        assert f"{word[0]}: {word}, {want['gains'][option]} dB" in \
            page.find_element(By.ID, "help-" + option).text
    assert field.get_attribute("value") == words[-1][0].lower()


SOLVES = [
    ("power", "25", "mi"),
    ("height1", "40", "km"),
    ("frequency", "10", "mi"),
    ("loss2", "15", "mi"),
]


def solve_in_form(page, parameter, rng, unit):
    Select(page.find_element(By.ID, "solve-parameter")).select_by_value(parameter)
    Select(page.find_element(By.ID, "solve-unit")).select_by_value(unit)
    field = page.find_element(By.ID, "solve-range")
    field.clear()
    field.send_keys(rng)
    wait_for(lambda: page.execute_script(
        "return document.getElementById('solve-answer').dataset.status !== undefined || "
        "document.getElementById('solve-reason').textContent !== ''"), "the solve's answer")
    return (page.find_element(By.ID, "solve-answer").text,
            page.find_element(By.ID, "solve-answer").get_attribute("data-status"),
            page.find_element(By.ID, "solve-reason").text)


@pytest.mark.parametrize("parameter,rng,unit", SOLVES, ids=[s[0] for s in SOLVES])
def test_solve_gives_the_command_lines_value(page, site, skaldor, parameter, rng, unit):
    given = {k: v for k, v in LINK.items() if k != parameter}
    result = cli(skaldor, "solve", parameter, f"--range={rng}{unit}", *options(given),
                 "--format", "csv")
    assert result.returncode == 0, result.stderr
    titles, values = [line.split(",") for line in result.stdout.splitlines()[:2]]
    row = dict(zip(titles, values))
    LinkPage(page, site, LINK)
    answer, status, reason = solve_in_form(page, parameter, rng, unit)
    assert status == "0" and reason == ""
    assert f"The {row['bound']} {parameter} that reaches {rng} {unit} is " in answer
    assert f"--{parameter} {row['solved_value']}." in answer
    assert f"{row['short_value']}" in answer and f"gives {row['short_range']} mi" in answer
    assert f"Range (km.) = {row['range_km_shown']}" in answer


@pytest.mark.parametrize("rng,status", [("0.001", "4"), ("2500", "3"), ("abc", None)])
def test_a_solve_with_no_value_to_tell_says_what_the_command_line_says(page, site, skaldor,
                                                                       rng, status):
    given = {k: v for k, v in LINK.items() if k != "power"}
    result = cli(skaldor, "solve", "power", f"--range={rng}", *options(given))
    assert result.returncode == (int(status) if status else 2)
    LinkPage(page, site, LINK)
    _, shown_status, reason = solve_in_form(page, "power", rng, "mi")
    assert reason == result.stderr.split("\n")[0].removeprefix("skaldor: ")
    assert shown_status == status
