"""The site on phones (touch, a mobile user agent, 390 and 320 px wide), on its side, and with the
keyboard alone: a soft keyboard types the example session on the screen, whose rows are the native
program's for the same keys; the form refuses a value with its reason in view and is never wider
than the phone; one named key leaves the screen."""

import subprocess

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from link_page import LinkPage
from screen_page import ScreenView, wait_for
from terminal_screen import TerminalScreen
from touch import compose, insert_text, tap

ANSWERS = ["146", "25", "0.3", "50", "3", "2", "20", "0", "1", "s", "a"]


def page_width(driver):
    return driver.execute_script("return document.documentElement.scrollWidth")


def in_view(driver, element):
    return driver.execute_script("""
        const box = arguments[0].getBoundingClientRect();
        return box.width > 0 && box.left >= 0 && box.right <= window.innerWidth &&
               box.top >= 0 && box.bottom <= window.innerHeight;""", element)


def test_a_soft_keyboard_types_the_example_session_on_the_screen(phone_page, site, skaldor):
    # The frequency composed as a phone's keyboard does it, with a character taken back.
    with TerminalScreen(skaldor) as terminal:
        terminal.send(b"14\x7f46\r" + "".join(a + "\r" for a in ANSWERS[1:]).encode())
        want = terminal.stable(lambda rows: rows[17].startswith("Range"))
    view = ScreenView(phone_page, site)
    width, _ = phone_page.phone_size
    assert page_width(phone_page) <= width
    tap(phone_page, view.screen)
    wait_for(lambda: phone_page.execute_script("return document.activeElement.id") == "touch-keys",
             "the focus on what takes the phone's keyboard")
    compose(phone_page, "14")
    compose(phone_page, "1")
    insert_text(phone_page, "146")
    enter = phone_page.find_element(By.CSS_SELECTOR, "#soft-keys [data-key=Enter]")
    tap(phone_page, enter)
    for answer in ANSWERS[1:]:
        insert_text(phone_page, answer)
        insert_text(phone_page, "\n")  # the keyboard's own Enter
    view.settled(want, "the native program's screen")
    assert phone_page.execute_script("return document.activeElement.id") == "touch-keys"


def test_upright_the_screen_says_turning_helps_and_on_its_side_it_is_all_in_view(phone_page,
                                                                                   site):
    width, height = phone_page.phone_size
    view = ScreenView(phone_page, site)
    glyph = float(view.screen.get_attribute("data-glyph-size"))
    note = phone_page.find_element(By.ID, "small-glyphs")
    assert glyph < 8 and note.is_displayed() and in_view(phone_page, note)
    try:
        phone_page.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": height, "height": width, "deviceScaleFactor": 3, "mobile": True,
            "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
        wait_for(lambda: float(view.screen.get_attribute("data-glyph-size")) != glyph,
                 "the screen fitted anew")
        assert float(view.screen.get_attribute("data-glyph-size")) >= 8
        assert in_view(phone_page, view.screen), "all 25 rows and 80 columns in view"
        assert not note.is_displayed()
        assert page_width(phone_page) <= height
    finally:
        phone_page.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def test_the_form_fits_the_phone_and_shows_a_refused_values_reason(phone_page, site, skaldor):
    form = LinkPage(phone_page, site)
    width, _ = phone_page.phone_size
    assert page_width(phone_page) <= width
    power = form.field("power")
    tap(phone_page, power)
    wait_for(lambda: phone_page.execute_script("return document.activeElement.id") == "field-power",
             "the focus on the tapped field")
    phone_page.execute_script("arguments[0].select()", power)
    insert_text(phone_page, "-5")
    reason = phone_page.find_element(By.ID, "reason-power")
    wait_for(lambda: reason.text, "the reason")
    cli = subprocess.run(
        [skaldor, "range", "--power=-5", "--frequency=146", "--sensitivity=0.3", "--height1=50",
         "--gain1=3", "--loss1=2", "--height2=20", "--gain2=0", "--loss2=1", "--terrain=S",
         "--surface=A"], capture_output=True, text=True)
    assert reason.text == cli.stderr.split("\n")[0].removeprefix("skaldor: --power -5: ")
    phone_page.execute_script("arguments[0].scrollIntoView({block: 'center'})", reason)
    assert in_view(phone_page, reason), "the whole reason, with no sideways scrolling"
    assert page_width(phone_page) <= width
    # Fingers' targets, and a keyboard of digits for the numbers.
    heights = form.script("""return [...document.querySelectorAll('input, select, button')]
                             .filter((e) => e.offsetParent !== null)
                             .map((e) => e.getBoundingClientRect().height)""")
    assert min(heights) >= 44
    assert power.get_attribute("inputmode") == "decimal"


def test_f6_takes_the_focus_from_the_screen_and_the_page_names_it(page, site):
    view = ScreenView(page, site)
    assert view.focused()
    keys = page.find_element(By.ID, "keys").text
    assert "F6 leaves the screen" in keys
    view.keys(Keys.TAB, Keys.ESCAPE)  # the program's keys: the focus stays
    assert view.focused()
    view.keys(Keys.F6)
    assert not view.focused()
    focused = page.execute_script("return document.activeElement")
    assert focused.tag_name == "a"
    # The browser's own keys are listed, and the page leaves them to the browser.
    for kept in ["Ctrl+F: find", "Ctrl+P: print", "Ctrl+R: reload", "F5: reload"]:
        assert kept in keys
    focused.send_keys(Keys.ENTER)
    wait_for(lambda: "/link.html" in page.current_url, "the form, reached by keyboard alone")
