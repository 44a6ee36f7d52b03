"""The link form in headless Chromium, held against the native command line: its shown figures
against `skaldor range --format json`, its reasons for refused values against the command line's
mistakes, its sweep's CSV download against `skaldor sweep --format csv`; the link kept in the
address."""

import json
import os
import subprocess
import tempfile
import time

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

import example_link
from link_page import LinkPage
from screen_page import wait_for

OPTIONS = example_link.OPTIONS
EXAMPLE = dict(zip(OPTIONS, example_link.EXAMPLE))


def link(**changes):
    return {**EXAMPLE, **changes}


def run(skaldor, *args):
    return subprocess.run([skaldor, *args], capture_output=True, text=True, timeout=30,
                          env={"LANG": "C.UTF-8", "PATH": os.environ.get("PATH", "")})


def options(values):
    return [f"--{name}={value}" for name, value in values.items()]


# Weak links, % entries, &-numbers, exponents, lower-case letters, losses of either sign, figures
# past the picture's four places.
LINKS = [
    EXAMPLE,
    link(terrain="c", surface="m"),
    link(terrain="r", surface="f"),
    link(power="1E3"),
    link(power="&H10", sensitivity="&O7"),
    link(height1="50%", height2="20!"),
    link(gain1="2.5D1", loss1="-2"),
    link(loss2="-1.5", gain2="-3"),
    link(power="0.001"),
    link(power="0.001", sensitivity="100", height1="6", height2="6"),
    link(frequency="30", power="5"),
    link(frequency="1296", power="1", sensitivity="0.2"),
    link(frequency="&H92"),
    link(frequency="1.46e2", power="2.5E+1"),
    link(sensitivity="11.22", height1="6.25", height2="6.25", gain1="0", loss1="0", loss2="0"),
    link(gain1="9999", gain2="9999"),
    link(gain1="123456789"),
    link(height1="1e-3"),
    link(frequency="0.5", power="1000"),
    link(power=" 25 ", sensitivity=" .3"),
    link(loss1="1E1", loss2="&h0a"),
    link(frequency="146.52", power="45", sensitivity="0.25", height1="120", gain1="6.5",
         loss1="1.8", height2="35", gain2="2.15", loss2="0.9", terrain="s", surface="f"),
]


def cli_shown(skaldor, values):
    result = run(skaldor, "range", *options(values), "--format", "json")
    assert result.returncode == 0, result.stderr
    report = json.loads(result.stdout)
    return {"gains": {p["option"]: p["gain"]["shown"] for p in report["parameters"]},
            "systemGain": report["system_gain"]["shown"], "range": report["range"]["shown"],
            "additionalGain": report["additional_gain"]["shown"]}


def test_the_forms_figures_are_the_command_lines(page, site, skaldor):
    for values in LINKS:
        want = cli_shown(skaldor, values)
        shown = LinkPage(page, site, values).shown()
        got = {"gains": {o: shown["fields"][o]["gain"] for o in OPTIONS[1:]},
               "systemGain": shown["systemGain"], "range": shown["range"],
               "additionalGain": shown["additionalGain"]}
        assert got == want, values
        assert all(field["reason"] == "" for field in shown["fields"].values())


# A value the command line refuses, beside its field with the command line's reason.
REFUSED = [
    ("frequency", "0"), ("frequency", "-146"), ("power", "0"), ("power", "-25"),
    ("sensitivity", "0"), ("height1", "-1"), ("height2", "abc"), ("gain1", "1E39"),
    ("loss1", "3%2"), ("terrain", "X"), ("surface", "flat"), ("gain2", "1..2"),
]


@pytest.mark.parametrize("option,value", REFUSED)
def test_a_refused_value_has_the_command_lines_reason_and_no_figures_show(page, site, skaldor,
                                                                           option, value):
    values = link(**{option: value})
    result = run(skaldor, "range", *options(values))
    assert result.returncode == 2
    prefix = f"skaldor: --{option} {value}: "
    assert result.stderr.startswith(prefix), result.stderr
    shown = LinkPage(page, site, values).shown()
    # The mistake's own line; the command line's next one says where to read more.
    assert shown["fields"][option]["reason"] == result.stderr.split("\n")[0][len(prefix):]
    assert not shown["figures"]
    others = [o for o in OPTIONS if o != option]
    assert all(shown["fields"][o]["reason"] == "" for o in others)


def test_a_link_the_model_cannot_finish_says_why_as_the_command_line_does(page, site, skaldor):
    values = link(gain1="3E38", gain2="3E38")
    result = run(skaldor, "range", *options(values))
    assert result.returncode == 2
    shown = LinkPage(page, site, values).shown()
    assert not shown["figures"]
    assert shown["reason"] == result.stderr.split("\n")[0].removeprefix("skaldor: ")


def test_the_address_fills_the_form_and_editing_the_form_changes_it(page, site, skaldor):
    values = link(power="&H10", terrain="r")
    form = LinkPage(page, site, values)
    shown = form.shown()
    assert {o: shown["fields"][o]["value"] for o in OPTIONS} == values
    assert form.query() == values  # nothing added while nothing was edited

    form.type_into("power", "50")
    form.type_into("surface", "f")
    wait_for(lambda: form.query().get("surface") == "f", "the edited address")
    edited = link(power="50", terrain="r", surface="f")
    assert form.query() == edited
    assert form.shown()["range"] == cli_shown(skaldor, edited)["range"]

    # The edited address opens the same form.
    page.get(page.current_url)
    again = LinkPage.__new__(LinkPage)
    again.driver = page
    wait_for(lambda: page.execute_script("return document.body.dataset.ready"), "the form")
    assert {o: again.shown()["fields"][o]["value"] for o in OPTIONS} == edited


def test_a_page_without_a_link_opens_with_the_example(page, site):
    shown = LinkPage(page, site).shown()
    assert {o: shown["fields"][o]["value"] for o in OPTIONS} == EXAMPLE
    assert shown["range"] == "19.1"


SWEEPS = [
    ("height2", "10", "200", "10", EXAMPLE),
    ("power", "0.5", "100", "0.5", EXAMPLE),
    ("frequency", "&H20", "1000", "12.5", link(terrain="c")),
    ("loss1", "-5", "5", "0.25", link(power="0.01")),
]


def downloaded(folder, before):
    def new_file():
        names = set(os.listdir(folder)) - before
        done = [n for n in names if not n.endswith(".crdownload")]
        return done[0] if done else None
    name = wait_for(new_file, "the download")
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


@pytest.mark.parametrize("parameter,start,end,step,values", SWEEPS,
                         ids=[s[0] for s in SWEEPS])
def test_the_sweeps_csv_download_is_skaldor_sweeps(page, site, skaldor, parameter, start, end,
                                                   step, values):
    fixed = {k: v for k, v in values.items() if k != parameter}
    result = subprocess.run(
        [skaldor, "sweep", parameter, f"--from={start}", f"--to={end}", f"--step={step}",
         *options(fixed), "--format", "csv"], capture_output=True, timeout=30)
    assert result.returncode == 0, result.stderr
    folder = tempfile.mkdtemp(prefix="skaldor-downloads-")
    page.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow",
                                                         "downloadPath": folder})
    form = LinkPage(page, site, {**values, "sweep": parameter, "from": start, "to": end,
                                 "step": step})
    wait_for(lambda: page.find_element(By.ID, "sweep-csv").is_enabled(), "the sweep")
    before = set(os.listdir(folder))
    page.find_element(By.ID, "sweep-csv").click()
    assert downloaded(folder, before) == result.stdout

    # The table has the CSV's rows, each figure once as the screen shows it, under the screen's
    # labels; the chart reads out the point under the pointer.
    rows = result.stdout.decode().split("\r\n")[1:-1]
    titles = result.stdout.decode().split("\r\n")[0].split(",")
    shown = [0] + [titles.index(name) for name in
                   [f"{parameter}_gain_shown", "system_gain_shown", "range_shown",
                    "range_km_shown", "additional_gain_shown"] if name in titles]
    table = form.script("return [...document.querySelectorAll('#sweep-table tbody tr')]"
                        ".map(r => [...r.cells].map(c => c.textContent).join(','))")
    assert table == [",".join(row.split(",")[i] for i in shown) for row in rows[:1000]]
    heading = form.script("return [...document.querySelectorAll('#sweep-table th')]"
                          ".map(c => c.textContent)")
    label = form.script(f"return document.querySelector('label[for=field-{parameter}]')"
                        ".textContent")
    assert heading == [label, *(["Gain/Loss (dB.)"] if parameter != "frequency" else []),
                       "System Gain (dB.)", "Range (mi.)", "Range (km.)", "Add'l Gain Req'd (dB.)"]
    chart = page.find_element(By.ID, "sweep-chart")
    ActionChains(page).move_to_element(chart).perform()
    pointed = int(form.script("return document.getElementById('sweep-chart').dataset.pointed"))
    note = form.script("return document.querySelector('#sweep-chart .cursor text').textContent")
    cells = rows[pointed].split(",")
    assert note.startswith(f"{parameter} {cells[0]} ")
    assert note.endswith(f"range {cells[titles.index('range_shown')]} mi")


def test_a_sweep_the_command_line_refuses_says_why(page, site, skaldor):
    values = {**EXAMPLE, "sweep": "power", "from": "1", "to": "100", "step": "-1"}
    fixed = {k: v for k, v in EXAMPLE.items() if k != "power"}
    result = run(skaldor, "sweep", "power", "--from=1", "--to=100", "--step=-1", *options(fixed))
    assert result.returncode == 2
    form = LinkPage(page, site, values)
    wait_for(lambda: form.script("return document.getElementById('sweep-reason').textContent"),
             "the sweep's reason")
    assert form.script("return document.getElementById('sweep-reason').textContent") == \
        result.stderr.split("\n")[0].removeprefix("skaldor: ")
    assert not page.find_element(By.ID, "sweep-csv").is_enabled()


def test_each_view_links_to_the_other(page, site, shots):
    LinkPage(page, site)
    if shots:
        page.set_window_size(1000, 1500)
        time.sleep(0.2)
        page.save_screenshot(os.path.join(shots, "link-view.png"))
        page.set_window_size(1000, 900)
    page.find_element(By.LINK_TEXT, "The calculator's screen").click()
    wait_for(lambda: page.current_url.endswith("/index.html"), "the screen view")
    page.find_element(By.PARTIAL_LINK_TEXT, "One link as a form").click()
    wait_for(lambda: "/link.html" in page.current_url, "the link view")
