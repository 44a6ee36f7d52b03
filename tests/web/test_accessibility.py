"""The pages for every reader: axe-core's rules (from npm) find nothing on either page, in either
colour scheme, a screen reader is told the prompts and results as they change, and the page
around the screen follows the reader's colour preference while the screen stays as the program
draws it."""

import pytest
from selenium.webdriver.common.by import By

from link_page import LinkPage
from screen_page import ScreenView, wait_for
from test_screen_view import EXAMPLE

SWEPT = {"frequency": "146", "power": "0", "sensitivity": "0.3", "height1": "50", "gain1": "3",
         "loss1": "2", "height2": "20", "gain2": "0", "loss2": "1", "terrain": "S",
         "surface": "A", "sweep": "height2", "from": "10", "to": "200", "step": "10"}


def scheme(driver, name):
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "features": [{"name": "prefers-color-scheme", "value": name}]})


def axe(driver, script):
    driver.execute_script(script)
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        axe.run(document, {resultTypes: ['violations']})
            .then((result) => done(result.violations.map(
                (v) => ({id: v.id, nodes: v.nodes.map((n) => n.target.join(' '))}))))
            .catch((error) => done([{id: 'axe failed', nodes: [String(error)]}]));""")


def luminance(colour):
    red, green, blue = [float(part) for part in colour[colour.index("(") + 1:-1].split(",")[:3]]
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


@pytest.mark.parametrize("colours", ["dark", "light"])
def test_axe_finds_nothing_on_either_page(page, site, axe_script, colours):
    scheme(page, colours)
    try:
        view = ScreenView(page, site)
        view.type(EXAMPLE)
        wait_for(lambda: view.row(18).startswith("Range"), "the results")
        assert axe(page, axe_script) == []
        # The form with a refused value, its figures, a sweep's chart and table.
        LinkPage(page, site, SWEPT)
        wait_for(lambda: page.find_element(By.ID, "sweep-reason").text, "the sweep's reason")
        assert axe(page, axe_script) == []
        page.find_element(By.ID, "field-power").send_keys("25")
        wait_for(lambda: page.find_element(By.ID, "sweep-csv").is_enabled(), "the sweep")
        assert axe(page, axe_script) == []
    finally:
        scheme(page, "dark")


def test_the_page_follows_the_colour_preference_and_the_screen_stays_the_programs(page, site):
    view = ScreenView(page, site)
    shown = {}
    for name in ["light", "dark"]:
        scheme(page, name)
        shown[name] = page.execute_script("""
            const style = (e) => getComputedStyle(e);
            const screen = document.getElementById('screen');
            return {page: style(document.documentElement).backgroundColor,
                    text: style(document.body).color,
                    screen: style(screen).backgroundColor, glyphs: style(screen).color};""")
    assert luminance(shown["light"]["page"]) > 200 and luminance(shown["light"]["text"]) < 80
    assert luminance(shown["dark"]["page"]) < 60 and luminance(shown["dark"]["text"]) > 180
    for name in ["light", "dark"]:
        assert shown[name]["screen"] == "rgb(0, 0, 0)"
        assert shown[name]["glyphs"] == "rgb(170, 170, 170)"
    assert view.row(3).startswith("Frequency")


def test_a_screen_reader_is_told_each_prompt_and_the_results_not_the_blink(page, site):
    view = ScreenView(page, site)
    told = "return document.getElementById('announce').textContent"
    wait_for(lambda: page.execute_script(told).endswith("Frequency (MHz., else Quit) =\n"),
             "the first prompt told")
    live = page.find_element(By.ID, "announce").get_attribute("aria-live")
    assert live == "polite"
    view.type("146\n")
    wait_for(lambda: page.execute_script(told).endswith("1 Xmtr #1: Power Out (W.)\n"),
             "the next prompt told")
    page.execute_script("""window.told = 0;
        new MutationObserver(() => ++window.told).observe(document.getElementById('announce'),
                                                           {childList: true, subtree: true});""")
    page.execute_script("return new Promise((r) => setTimeout(r, 800))")  # two blinks and more
    assert page.execute_script("return window.told") == 0
    view.type(EXAMPLE[4:])
    wait_for(lambda: "Range (mi.) = 19.1 System Gain (dB.) = 67.6" in page.execute_script(told),
             "the results told")
