"""The form on paper: the link, its gains, the results, the chart and every row and column of the
sweep's table, dark on white and nothing clipped, read back from the printed PDF by pdftotext."""

import base64
import os
import re
import shutil
import subprocess
import tempfile

import pytest
from selenium.webdriver.common.by import By

from link_page import LinkPage
from screen_page import wait_for

LINK = {"frequency": "146", "power": "25", "sensitivity": "0.3", "height1": "50", "gain1": "3",
        "loss1": "2", "height2": "20", "gain2": "0", "loss2": "1", "terrain": "S", "surface": "A",
        "sweep": "height2", "from": "5", "to": "300", "step": "5"}


def printed_text(driver):
    pdf = base64.b64decode(driver.execute_cdp_cmd("Page.printToPDF", {"printBackground": True})
                           ["data"])
    folder = tempfile.mkdtemp(prefix="skaldor-print-")
    try:
        path = os.path.join(folder, "page.pdf")
        with open(path, "wb") as f:
            f.write(pdf)
        return subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True,
                              text=True, check=True).stdout
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def words(text):
    return re.sub(r"\s+", " ", text).strip()


def test_paper_has_the_link_the_results_and_every_sweep_row_and_column(page, site):
    if shutil.which("pdftotext") is None:
        pytest.fail("pdftotext is missing: run scripts/install-deps browser")
    form = LinkPage(page, site, LINK)
    wait_for(lambda: page.find_element(By.ID, "sweep-csv").is_enabled(), "the sweep")
    table = form.script("""return [...document.querySelectorAll('#sweep-table tr')]
        .map((r) => [...r.cells].map((c) => c.textContent))""")
    titles, rows = table[0], table[1:]
    assert len(rows) == 60
    text = printed_text(page)
    lines = [words(line) for line in text.split("\n")]
    for cells in rows:
        assert words(" ".join(c for c in cells if c)) in lines, cells
    flat = words(text)
    for title in titles:
        assert all(word in flat for word in title.split()), title
    shown = form.shown()
    label = form.script("return document.getElementById('range-label').textContent")
    assert words(f"{label} {shown['range']}") in flat
    for option, field in shown["fields"].items():
        assert field["value"] in flat and field["gain"] in flat, option

    # Dark on white, and the chart's grid fine and light.
    page.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    try:
        colours = form.script("""
            const style = (s) => getComputedStyle(document.querySelector(s));
            return [style('html').backgroundColor, style('body').color,
                    style('#sweep-chart .grid').stroke, style('#sweep-chart .grid').strokeWidth,
                    style('#sweep-table-box').overflowY]""")
        assert colours[:2] == ["rgb(255, 255, 255)", "rgb(0, 0, 0)"]
        assert colours[2] not in ["rgb(0, 0, 0)", "rgb(51, 51, 51)"]
        assert float(colours[3].removesuffix("px")) <= 0.5
        assert colours[4] == "visible"
    finally:
        page.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
