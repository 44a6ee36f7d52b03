"""The screen view in headless Chromium: the example session, every key the terminal knows, the
blinking field, the ends of a run and the restart, the error report. What the page shows is held
against the README and against the native program fed the terminal's bytes for the same keys."""

import os
import re

import pytest
from selenium.webdriver.common.keys import Keys

from screen_page import GLYPH, RUN_ENDED, ScreenView, wait_for
from terminal_screen import TerminalScreen

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLE = "146\n25\n0.3\n50\n3\n2\n20\n0\n1\ns\na\n"


def readme_session_screen():
    text = open(os.path.join(ROOT, "README.md"), encoding="utf-8").read()
    block = re.search(r"## A session\n.*?```\n(.*?)```", text, re.S)
    return block.group(1).rstrip("\n").split("\n")


def test_the_example_session_gives_the_readmes_screen(page, site, shots):
    view = ScreenView(page, site)
    assert view.focused(), "the screen has the page's focus from the start"
    view.type(EXAMPLE)
    want = readme_session_screen()
    view.settled(want, "the README's screen")
    # Row for row, blanks included, each row 80 cells; the glyph blinks at the alter prompt.
    rows = view.rows()
    assert len(rows) == 25 and all(len(row) == 80 for row in rows)
    assert [row.rstrip() for row in rows[:20]] == want[:20]
    wait_for(lambda: view.row(21)[38] == GLYPH, "the glyph at the alter prompt")
    assert view.row(21).rstrip() == want[20]
    if shots:
        os.makedirs(shots, exist_ok=True)
        page.save_screenshot(os.path.join(shots, "screen-view.png"))


# Keys typed after "1" at the frequency prompt, and the bytes xterm sends for the same keys.
# Each echoes through the print rules: an extended key as a blank and its scan code's character.
# The terminal's bytes come at once, so its Esc is followed by a dot, which no Alt key is.
KEY_TABLE = [
    ("printable", ["aZ5.%~ @"], b"aZ5.%~ @"),
    ("cursor and editing keys",
     [Keys.ARROW_UP, Keys.ARROW_DOWN, Keys.ARROW_LEFT, Keys.ARROW_RIGHT, Keys.HOME, Keys.END,
      Keys.PAGE_UP, Keys.PAGE_DOWN, Keys.INSERT, Keys.DELETE],
     b"\x1b[A\x1b[B\x1b[D\x1b[C\x1b[H\x1b[F\x1b[5~\x1b[6~\x1b[2~\x1b[3~"),
    # Not F5, the browser's reload, nor F6, which leaves the screen.
    ("function keys",
     [Keys.F1, Keys.F2, Keys.F3, Keys.F4, Keys.F7, Keys.F8, Keys.F9, Keys.F10, Keys.F11, Keys.F12],
     b"\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"),
    ("Enter-less editing: Backspace, Tab, Shift+Tab, Esc",
     ["12", Keys.BACKSPACE, Keys.TAB, "3", (Keys.SHIFT, Keys.TAB), Keys.ESCAPE, "."],
     b"12\x7f\t3\x1b[Z\x1b."),
    # Not C and Z, which a terminal takes as signals, nor the browser's paste, find, print and
    # reload (V, F, P, R).
    ("Ctrl with a letter",
     [(Keys.CONTROL, c) for c in "abdegoqsuxy"],
     bytes(ord(c) - 96 for c in "abdegoqsuxy")),
    ("Ctrl keys that move the position",
     [(Keys.CONTROL, "j"), "4", (Keys.CONTROL, "]"), (Keys.CONTROL, " "), (Keys.CONTROL, "k"), "5"],
     b"\n4\x1d\x00\x0b5"),
    ("Ctrl+L clears the screen", [(Keys.CONTROL, "l"), "6"], b"\x0c6"),
    ("Alt with a letter or a digit",
     [(Keys.ALT, "q"), (Keys.ALT, "1"), (Keys.ALT, "0"), (Keys.ALT, "z"), (Keys.ALT, "m")],
     b"\x1bq\x1b1\x1b0\x1bz\x1bm"),
    ("characters beyond ASCII", ["\u00e9\u00b0\u00c7"], "\u00e9\u00b0\u00c7".encode()),
]


@pytest.mark.parametrize("name,keys,xterm", KEY_TABLE, ids=[case[0] for case in KEY_TABLE])
def test_keys_echo_as_on_the_terminal(page, site, skaldor, name, keys, xterm):
    with TerminalScreen(skaldor) as terminal:
        terminal.send(b"1" + xterm)
        want = terminal.stable()
    view = ScreenView(page, site)
    view.type("1")
    view.keys(*keys)
    view.settled(want, f"{name}: the terminal's echo")


def test_the_glyph_blinks_in_phases_of_250_to_500_ms(page, site):
    view = ScreenView(page, site)
    # The moments the frequency field's glyph cell changes, seen from the page.
    intervals = page.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const row = document.getElementById('screen').children[2].firstChild;
        let last = row.data[38];
        const times = [];
        const observer = new MutationObserver(() => {
          if (row.data[38] === last) return;
          last = row.data[38];
          times.push(performance.now());
          if (times.length === 7) {
            observer.disconnect();
            done(times.slice(1).map((t, i) => t - times[i]));
          }
        });
        observer.observe(row, {characterData: true});
    """)
    assert len(intervals) == 6
    assert all(250 <= interval <= 500 for interval in intervals), intervals
    assert view.run_state() == ""


def test_a_run_ends_with_its_last_screen_and_a_key_starts_a_new_one(page, site):
    view = ScreenView(page, site)
    view.type("0\n")
    wait_for(lambda: view.run_state() == RUN_ENDED, "the line under the ended run")
    assert view.row(3).rstrip() == "Frequency (MHz., else Quit) =         0"
    assert GLYPH not in "".join(view.rows())
    view.type("x")  # starts the new run and is not typed into it
    wait_for(lambda: view.run_state() == "", "the new run")
    view.settled(["SKALDOR - v. 3.041 - 1/9/94   by: skaldor contributors", "",
                  "Frequency (MHz., else Quit) ="], "a fresh start")

    # Q at the alter prompt ends the run the same way.
    view.type(EXAMPLE + "q\n")
    wait_for(lambda: view.run_state() == RUN_ENDED, "the end after Q")
    assert view.row(18).startswith("Range (mi.) =   19.1")
    view.keys(Keys.F1)
    wait_for(lambda: view.row(5) == " " * 80 and view.run_state() == "", "the run after Q")


def test_the_error_report_after_1e39_waits_for_its_key(page, site, skaldor):
    with TerminalScreen(skaldor) as terminal:
        terminal.send(b"1E39\r")
        want = terminal.stable(lambda rows: rows[4].startswith("Hit any key"))
    view = ScreenView(page, site)
    view.type("1E39\n")
    view.settled(want, "the error report")
    assert view.run_state() == ""  # the report's key is still to come
    page.execute_script("return new Promise(r => setTimeout(r, 400))")
    view.type("k")
    wait_for(lambda: view.run_state() == RUN_ENDED, "the end after the report's key")
    view.settled(want, "the report stays on the screen")
    view.type("\n")
    wait_for(lambda: view.row(3).startswith("Frequency") and view.row(5).strip() == "",
             "the run after the report")


def test_pasted_text_is_typed_in_and_copy_stays_the_browsers(page, site):
    view = ScreenView(page, site)
    page.execute_script("""
        const data = new DataTransfer();
        data.setData('text/plain', '146\\r\\n25\\n0.3');
        document.getElementById('screen').dispatchEvent(
            new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
    """)
    wait_for(lambda: view.row(8).startswith(" 2  Rcvr #2: Sensitivity (uV.)        0.3"),
             "the pasted answers")
    assert view.row(7).rstrip() == " 1  Xmtr #1: Power Out (W.)           25          14.0"
    before = view.rows()
    view.keys((Keys.CONTROL, "c"))  # copy: no key for the program
    page.execute_script("return new Promise(r => setTimeout(r, 100))")
    after = view.rows()
    assert [r.replace(GLYPH, " ") for r in after] == [r.replace(GLYPH, " ") for r in before]


def test_the_screen_keeps_the_focus_and_takes_it_back_on_a_click(page, site):
    view = ScreenView(page, site)
    view.keys(Keys.TAB, Keys.TAB)  # the program's key: the focus stays on the screen
    assert view.focused()
    hint = "return document.getElementById('focus-hint').hidden"
    assert page.execute_script(hint)
    page.execute_script("document.activeElement.blur()")
    assert not view.focused() and not page.execute_script(hint)
    view.screen.click()
    assert view.focused() and page.execute_script(hint)
    view.type("7")
    wait_for(lambda: "7" in view.row(3), "the key typed after the click")
