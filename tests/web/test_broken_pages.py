"""The pages tried as someone trying to break them would: keys the browser keeps while the program
sleeps, pastes of 80,000 and 300,000 characters, a million and a half characters in one field,
control characters smuggled in through the address, a sweep of one point at 1e30, and a page
opened as a file. Each page stays alive and says what the command line would."""

import os
import re
import subprocess
import urllib.parse

import pytest
from selenium.webdriver.common.by import By

from link_page import LinkPage
from screen_page import ScreenView, wait_for
from test_screen_view import EXAMPLE, readme_session_screen

LINK = {"frequency": "146", "power": "25", "sensitivity": "0.3", "height1": "50", "gain1": "3",
        "loss1": "2", "height2": "20", "gain2": "0", "loss2": "1", "terrain": "S", "surface": "A"}


def cli_options(values):
    return [f"--{name}={value}" for name, value in values.items()]


# A keydown as the page gets it, and whether the page kept it from the browser.
KEYS = [
    ("a letter", {"key": "a", "code": "KeyA"}, True),
    ("Enter", {"key": "Enter", "code": "Enter"}, True),
    ("copy", {"key": "c", "code": "KeyC", "ctrlKey": True}, False),
    ("paste", {"key": "v", "code": "KeyV", "ctrlKey": True}, False),
    ("zoom", {"key": "+", "code": "Equal", "ctrlKey": True}, False),
    ("Back", {"key": "ArrowLeft", "code": "ArrowLeft", "altKey": True}, False),
    ("find", {"key": "f", "code": "KeyF", "ctrlKey": True}, False),
    ("reload", {"key": "F5", "code": "F5"}, False),
]


def test_only_the_programs_keys_are_kept_from_the_browser_while_it_sleeps(page, site):
    view = ScreenView(page, site)  # the program sleeps in its field's blink
    kept = page.execute_script("""
        return arguments[0].map((init) => {
          const event = new KeyboardEvent('keydown', {...init, bubbles: true, cancelable: true});
          document.getElementById('screen').dispatchEvent(event);
          return event.defaultPrevented;
        });""", [init for _, init, _ in KEYS])
    assert dict(zip([k[0] for k in KEYS], kept)) == {name: want for name, _, want in KEYS}
    assert view.row(3).rstrip("\u2591 ").endswith("A")  # the letter was typed


def paste(page, text):
    page.execute_script("""
        const data = new DataTransfer();
        data.setData('text/plain', arguments[0]);
        document.getElementById('screen').dispatchEvent(
            new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
    """, text)


@pytest.mark.parametrize("length", [80_000, 300_000])
def test_a_long_paste_is_typed_in_as_a_terminal_would_and_the_page_lives(page, site, length):
    # The example session, then the power entered again and again to the paste's length.
    again = "1\n25\n"
    text = EXAMPLE + again * ((length - len(EXAMPLE)) // len(again))
    assert len(text) >= length - len(again)
    view = ScreenView(page, site)
    paste(page, text)
    view.settled(readme_session_screen(), "the example's screen after the whole paste")
    wait_for(lambda: page.execute_script(
        "return document.getElementById('run-state').textContent") == "", "a live run")
    view.type("1\n")  # and the keyboard still types
    wait_for(lambda: view.row(7).startswith(" 1  Xmtr #1: Power Out (W.)  ") and
             "14.0" not in view.row(7), "the power asked again")


def test_a_million_and_a_half_characters_in_a_field_are_refused_as_a_long_one_is(page, site,
                                                                                   skaldor):
    long_value = "1" * 100_000  # as long as a command line takes
    result = subprocess.run([skaldor, "range", *cli_options({**LINK, "power": long_value})],
                            capture_output=True, text=True)
    assert result.returncode == 2
    reason = result.stderr.split("\n")[0].removeprefix(f"skaldor: --power {long_value}: ")
    form = LinkPage(page, site)
    for value in [long_value, "1" * 1_500_000]:
        page.execute_script("""const power = document.getElementById('field-power');
                               power.value = arguments[0];
                               power.dispatchEvent(new Event('input', {bubbles: true}));""",
                            value)
        shown = form.shown()
        assert shown["fields"]["power"]["reason"] == reason
        assert not shown["figures"], "no old figures stay"
        assert shown["reason"] == ""


def test_a_unit_separator_in_the_address_is_part_of_its_field_and_brings_no_sweep(page, site,
                                                                                 skaldor):
    smuggled = "A\x1fpower\x1f1\x1f100\x1f1"
    values = {**LINK, "surface": smuggled, "sweep": "height2", "from": "10", "to": "30",
              "step": "10"}
    form = LinkPage(page, site, values)
    result = subprocess.run([skaldor, "range", *cli_options({**LINK, "surface": smuggled})],
                            capture_output=True, text=True)
    wait_for(lambda: form.script("return document.getElementById('sweep-reason').textContent"),
             "the sweep's reason")
    shown = form.shown()
    want = result.stderr.split("\n")[0].removeprefix("skaldor: ")
    assert shown["fields"]["surface"]["reason"] == re.sub(r"^--surface .*?: ", "", want)
    assert not page.find_element(By.ID, "sweep-csv").is_enabled()
    assert form.script("return document.getElementById('sweep-reason').textContent") \
        .startswith("--surface ")


def test_a_nul_in_the_address_is_refused_in_its_field_and_the_others_stand(page, site):
    address = site + "/link.html?" + urllib.parse.urlencode({**LINK, "frequency": "146\x00"})
    page.get(address)
    form = LinkPage.__new__(LinkPage)
    form.driver = page
    wait_for(lambda: page.execute_script("return document.body.dataset.ready"), "the form")
    shown = form.shown()
    assert shown["fields"]["frequency"]["value"] == "146\x00"
    assert shown["fields"]["frequency"]["reason"] != ""
    assert not shown["figures"]
    for option in list(LINK)[1:]:
        assert shown["fields"][option]["value"] == LINK[option]
        assert shown["fields"][option]["gain"] != "", option


def test_a_sweep_of_one_point_at_1e30_draws_its_point(page, site, skaldor):
    values = {**LINK, "sweep": "power", "from": "1e30", "to": "1e30", "step": "1"}
    form = LinkPage(page, site, values)
    wait_for(lambda: page.find_element(By.ID, "sweep-csv").is_enabled(), "the sweep")
    assert form.script("return document.getElementById('sweep-count').textContent") == "1 point."
    chart = form.script("return document.getElementById('sweep-chart').innerHTML")
    assert "NaN" not in chart and "Infinity" not in chart
    assert form.script("return document.querySelector('#sweep-chart .line').getAttribute('d')") \
        .startswith("M")


@pytest.mark.parametrize("name", ["index.html", "link.html"])
def test_a_page_opened_as_a_file_says_how_to_serve_it(page, site, pytestconfig, name):
    folder = os.path.abspath(pytestconfig.getoption("--site"))
    page.get("file://" + os.path.join(folder, name))
    note = page.find_element(By.CSS_SELECTOR, ".from-file-note")
    assert note.is_displayed()
    assert "http.server" in note.text and "from a file" in note.text
