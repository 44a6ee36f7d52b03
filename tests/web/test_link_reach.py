"""Where the link must reach, on the link form in headless Chromium, held against the native
command line: the margin at a typed distance and between two sites (the geodesic worked out by
GeographicLib's JavaScript port in the page, natively by the library itself), its words and exit
statuses, the refusals beside their fields (on a phone too), and the link's GeoJSON and KML
downloads byte for byte as `skaldor range --format geojson|kml` writes them."""

import json
import os
import subprocess
import tempfile

import pytest
from selenium.webdriver.common.by import By

import example_link
from link_page import LinkPage
from screen_page import wait_for
from touch import insert_text, tap

OPTIONS = example_link.OPTIONS
EXAMPLE = dict(zip(OPTIONS, example_link.EXAMPLE))


def run(skaldor, *args, text=True):
    return subprocess.run([skaldor, *args], capture_output=True, text=text, timeout=30,
                          env={"LANG": "C.UTF-8", "PATH": os.environ.get("PATH", "")})


def options(values):
    return [f"--{name}={value}" for name, value in values.items()]


def shown_reach(form):
    return form.script("""
        const text = (id) => document.getElementById(id).textContent;
        const figures = document.getElementById('reach-figures');
        const reasons = {};
        for (const input of document.querySelectorAll('#reach-fields input')) {
          reasons[input.name] = document.getElementById('reason-' + input.name).textContent;
        }
        return {asked: !figures.hidden, status: figures.dataset.status, reasons,
                sites: text('sites'),
                margin: [text('margin-label'), text('margin'), text('reach-words')]
                    .filter((t) => t !== '').join(' '),
                reaches: text('reaches-label') + ' ' + text('reaches'),
                computed: !document.getElementById('figures').hidden};
    """)


def cli_reach(skaldor, values, reach):
    """What the command line says of the link's reach: its text's sites and margin lines, whether
    it reaches (from its JSON) and its exit status."""
    args = ["range", *options(values), *options(reach)]
    text = run(skaldor, *args)
    assert text.returncode in (0, 3, 4), text.stderr
    lines = text.stdout.rstrip("\n").split("\n")
    report = json.loads(run(skaldor, *args, "--format", "json").stdout)
    sites = lines[-2] if lines[-2].startswith("Sites ") else ""
    return {"sites": sites, "margin": lines[-1],
            "reaches": "Reaches = " + ("yes" if report["reaches"] else "no"),
            "status": str(text.returncode)}


def link(**changes):
    return {**EXAMPLE, **changes}


# Distances either side of the example's range of 19.1 mi, in each unit, below the range law's
# floor and past what any link reaches; weak and strong links.
DISTANCES = [
    (EXAMPLE, "25"), (EXAMPLE, "19.090254"), (EXAMPLE, "19.090256"), (EXAMPLE, "30.7km"),
    (EXAMPLE, "30.8km"), (EXAMPLE, "5000m"), (EXAMPLE, "100000ft"), (EXAMPLE, "0.1"),
    (EXAMPLE, "0.2"), (EXAMPLE, "2e38"), (link(power="1E3", gain1="20"), "60"),
    (link(power="0.001", height2="6"), "0.5km"),
]


@pytest.mark.parametrize("values,distance", DISTANCES, ids=[d for _, d in DISTANCES])
def test_the_margin_at_a_distance_is_the_command_lines(page, site, skaldor, values, distance):
    want = cli_reach(skaldor, values, {"distance": distance})
    form = LinkPage(page, site, {**values, "distance": distance})
    shown = shown_reach(form)
    assert shown["asked"] and shown["computed"]
    assert {k: shown[k] for k in want} == want
    assert all(reason == "" for reason in shown["reasons"].values())


def test_the_distances_unit_is_chosen_beside_it_and_kept_in_the_address(page, site, skaldor):
    form = LinkPage(page, site, {**EXAMPLE, "distance": "30.8km"})
    assert form.field("distance").get_attribute("value") == "30.8"
    choice = page.find_element(By.ID, "unit-distance")
    assert choice.get_attribute("value") == "km"
    assert [o.text for o in choice.find_elements(By.TAG_NAME, "option")] == ["mi", "km", "m", "ft"]
    page.execute_script("arguments[0].value = 'ft'; arguments[0].dispatchEvent("
                        "new Event('change', {bubbles: true}))", choice)
    wait_for(lambda: form.query().get("distance") == "30.8ft", "the distance in feet")
    assert shown_reach(form)["margin"] == cli_reach(skaldor, EXAMPLE,
                                                    {"distance": "30.8ft"})["margin"]


# Site pairs: near, far, antipodal, across the antimeridian, at and around the poles, identical.
SITES = [
    ("45.5,-122.6", "45.6,-122.3"),
    ("51.4778,-0.0015", "48.8566,2.3522"),
    ("0,0", "0,180"),
    ("30,0", "-30,180"),
    ("10.5,179.9", "10.6,-179.8"),
    ("-33.9,151.2", "-34.0,-179.99"),
    ("90,0", "89.99,45"),
    ("-90,0", "90,0"),
    ("89.9999,-180", "89.9999,180"),
    ("52.2,0.12", "52.2,0.12"),
    ("-0,-0", "0,0"),
]


@pytest.mark.parametrize("site1,site2", SITES, ids=[f"{a}_{b}" for a, b in SITES])
def test_the_distance_between_sites_and_the_margin_at_it_are_the_command_lines(
        page, site, skaldor, site1, site2):
    reach = {"site1": site1, "site2": site2}
    want = cli_reach(skaldor, EXAMPLE, reach)
    shown = shown_reach(LinkPage(page, site, {**EXAMPLE, **reach}))
    assert shown["asked"]
    assert {k: shown[k] for k in want} == want


def cli_reasons(skaldor, reach):
    """The command line's refusal of the reach: {option: reason}."""
    result = run(skaldor, "range", *options(EXAMPLE), *options(reach))
    assert result.returncode == 2, result.stdout
    line = result.stderr.split("\n")[0].removeprefix("skaldor: --")
    option = line.split(" ", 1)[0].rstrip(":")
    value = reach[option]
    return option, line.removeprefix(f"{option} {value}: ")


# Each refused alone, as the command line refuses it, and a distance with sites as a conflict.
REFUSED = [
    {"distance": "0"}, {"distance": "-3"}, {"distance": "far"}, {"distance": "5W"},
    {"distance": "1e39"}, {"distance": "3e38"},
    {"site1": "91,0", "site2": "0,0"}, {"site1": "0,0", "site2": "0,181"},
    {"site1": "45.5", "site2": "0,0"}, {"site1": "north,east", "site2": "0,0"},
    {"site1": "1,2,3", "site2": "0,0"}, {"site1": "45.5,-122.6"}, {"site2": "45.5,-122.6"},
    {"distance": "25", "site1": "0,0", "site2": "1,1"}, {"distance": "25km", "site2": "1,1"},
]


@pytest.mark.parametrize("reach", REFUSED, ids=["&".join(f"{k}={v}" for k, v in r.items())
                                                 for r in REFUSED])
def test_a_refused_distance_or_site_has_the_command_lines_reason_beside_it(page, site, skaldor,
                                                                           reach):
    option, reason = cli_reasons(skaldor, reach)
    form = LinkPage(page, site, {**EXAMPLE, **reach})
    shown = shown_reach(form)
    assert shown["reasons"][option] == reason
    assert all(r == "" for o, r in shown["reasons"].items() if o != option)
    assert not shown["asked"] and not shown["computed"]
    assert form.field(option).get_attribute("aria-invalid") == "true"
    for name in ["geojson", "kml"]:
        assert not page.find_element(By.ID, "map-" + name).is_enabled()


def test_on_a_phone_a_refused_site_shows_its_reason_in_view(phone_page, site, skaldor):
    form = LinkPage(phone_page, site, {**EXAMPLE, "site2": "45.5,-122.6"})
    width, _ = phone_page.phone_size
    field = form.field("site1")
    phone_page.execute_script("arguments[0].scrollIntoView({block: 'center'})", field)
    tap(phone_page, field)
    wait_for(lambda: phone_page.execute_script("return document.activeElement.id") ==
             "field-site1", "the focus on the tapped field")
    insert_text(phone_page, "95,10")
    reason = phone_page.find_element(By.ID, "reason-site1")
    wait_for(lambda: reason.text, "the reason")
    assert reason.text == cli_reasons(skaldor, {"site1": "95,10", "site2": "45.5,-122.6"})[1]
    phone_page.execute_script("arguments[0].scrollIntoView({block: 'center'})", reason)
    box = phone_page.execute_script("""
        const box = arguments[0].getBoundingClientRect();
        return [box.left, box.right, window.innerWidth];""", reason)
    assert box[0] >= 0 and box[1] <= box[2], "the whole reason, with no sideways scrolling"
    assert phone_page.execute_script("return document.documentElement.scrollWidth") <= width


def downloaded(folder, before):
    def new_file():
        names = set(os.listdir(folder)) - before
        done = [n for n in names if not n.endswith(".crdownload")]
        return done[0] if done else None
    name = wait_for(new_file, "the download")
    with open(os.path.join(folder, name), "rb") as f:
        return name, f.read()


# Links with sites (near, across the antimeridian, around a pole, past half the globe's
# circumference, identical), with a typed distance, and with neither.
MAPS = [
    link(), link(power="1E3"),
    {**EXAMPLE, "site1": "45.5,-122.6", "site2": "45.6,-122.3"},
    {**EXAMPLE, "site1": "10.5,179.9", "site2": "10.6,-179.8"},
    {**EXAMPLE, "site1": "89.95,10", "site2": "89.9,-170", "terrain": "r", "surface": "f"},
    {**EXAMPLE, "site1": "-33.9,151.2", "site2": "-34.0,-179.99", "gain1": "3E30"},
    {**EXAMPLE, "site1": "52.2,0.12", "site2": "52.2,0.12", "height1": "15m"},
    {**EXAMPLE, "distance": "40km"},
]


@pytest.mark.parametrize("values", MAPS, ids=[str(i) for i in range(len(MAPS))])
def test_the_maps_downloads_are_skaldor_ranges_geojson_and_kml(page, site, skaldor, values):
    folder = tempfile.mkdtemp(prefix="skaldor-maps-")
    page.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow",
                                                         "downloadPath": folder})
    LinkPage(page, site, values)
    for name in ["geojson", "kml"]:
        result = run(skaldor, "range", *options(values), "--format", name, text=False)
        assert result.returncode in (0, 3, 4), result.stderr
        button = page.find_element(By.ID, "map-" + name)
        assert button.is_enabled()
        before = set(os.listdir(folder))
        button.click()
        file_name, data = downloaded(folder, before)
        assert file_name == f"skaldor-link.{name}"
        assert data == result.stdout


def test_the_reach_fields_and_figures_pass_axe(page, site, axe_script):
    from test_accessibility import axe
    form = LinkPage(page, site, {**EXAMPLE, "site1": "45.5,-122.6", "site2": "45.6,-122.3"})
    assert shown_reach(form)["asked"]
    assert axe(page, axe_script) == []
    form.type_into("site2", "45.6")
    wait_for(lambda: shown_reach(form)["reasons"]["site2"], "the site's reason")
    assert axe(page, axe_script) == []
