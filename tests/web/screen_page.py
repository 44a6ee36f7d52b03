"""Helpers for the screen view: open it, type into it, read its 25 rows."""

import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

DEADLINE = 10.0
GLYPH = "\u2591"
RUN_ENDED = "The run has ended. Press a key to start a new run."


def wait_for(predicate, what, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.01)


class ScreenView:
    def __init__(self, driver, site):
        self.driver = driver
        driver.get(site + "/index.html")
        self.screen = driver.find_element(By.ID, "screen")
        wait_for(lambda: self.row(3).startswith("Frequency"), "the first frame")

    def rows(self):
        # textContent keeps every blank (Selenium's .text would collapse them).
        text = self.driver.execute_script(
            "return document.getElementById('screen').textContent")
        return text.split("\n")

    def row(self, number):
        return self.rows()[number - 1]

    def run_state(self):
        return self.driver.execute_script(
            "return document.getElementById('run-state').textContent")

    def focused(self):
        return self.driver.execute_script(
            "return document.activeElement === document.getElementById('screen')")

    def type(self, text):
        """Types text as key presses; a line feed is Enter."""
        self.screen.send_keys(text)

    def keys(self, *keys):
        """Key presses, each a string for send_keys or a tuple of modifier and key."""
        actions = ActionChains(self.driver)
        for key in keys:
            if isinstance(key, tuple):
                modifier, pressed = key
                actions.key_down(modifier).send_keys(pressed).key_up(modifier)
            else:
                actions.send_keys(key)
        actions.perform()

    def settled(self, want_rows, what):
        """Waits until the rows, the glyph taken as either phase, are `want_rows`."""
        def same():
            got = [r.replace(GLYPH, " ").rstrip() for r in self.rows()]
            want = [r.replace(GLYPH, " ").rstrip() for r in want_rows]
            want += [""] * (len(got) - len(want))
            return got == want
        try:
            wait_for(same, what)
        except AssertionError:
            got = "\n".join(r.rstrip() for r in self.rows())
            raise AssertionError(f"{what}\n--- got\n{got}\n--- want\n" + "\n".join(want_rows))
