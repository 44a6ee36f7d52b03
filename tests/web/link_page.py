"""Helpers for the link form: open it, fill it in, read what it shows."""

import urllib.parse

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from screen_page import wait_for


class LinkPage:
    def __init__(self, driver, site, query=None):
        self.driver = driver
        address = site + "/link.html"
        if query is not None:
            address += "?" + urllib.parse.urlencode(query)
        driver.get(address)
        wait_for(lambda: driver.execute_script("return document.body.dataset.ready"),
                 "the form")

    def script(self, text):
        return self.driver.execute_script(text)

    def field(self, option):
        return self.driver.find_element(By.ID, "field-" + option)

    def shown(self):
        """What the form shows: each field's value, gain and reason, and the results."""
        return self.script("""
            const text = (id) => document.getElementById(id).textContent;
            const fields = {};
            for (const input of document.querySelectorAll('#fields input')) {
              const row = input.closest('tr');
              fields[input.name] = {value: input.value,
                                    gain: row.querySelector('.gain').textContent,
                                    reason: row.querySelector('.reason').textContent};
            }
            const figures = !document.getElementById('figures').hidden;
            const additional = figures && !document.getElementById('additional-row').hidden;
            return {fields, figures,
                    range: figures ? text('range') : null,
                    systemGain: figures ? text('system-gain') : null,
                    additionalGain: additional ? text('additional-gain') : null,
                    reason: text('link-reason')};
        """)

    def type_into(self, option, text):
        field = self.field(option)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.BACKSPACE)
        field.send_keys(text)

    def query(self):
        return dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(self.driver.current_url).query,
                                           keep_blank_values=True))
