"""The site with no network: once visited, a reload after the server has stopped still opens both
pages and works them, from the service worker's cache, which is named from the build."""

import functools
import http.server
import re
import threading

from selenium.webdriver.common.by import By

from link_page import LinkPage
from screen_page import ScreenView, wait_for


def serve(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def controlled(driver):
    return driver.execute_script("return navigator.serviceWorker.controller !== null")


def test_a_reload_after_the_server_has_stopped_opens_both_pages(page, pytestconfig):
    folder = pytestconfig.getoption("--site")
    with open(f"{folder}/service_worker.js", encoding="utf-8") as f:
        cache = re.search(r'const CACHE = "([^"]+)"', f.read()).group(1)
    server = serve(folder)
    site = f"http://127.0.0.1:{server.server_port}"
    try:
        ScreenView(page, site)
        wait_for(lambda: page.execute_script(
            "return navigator.serviceWorker.ready.then(() => true)"), "the service worker")
        page.get(site + "/index.html")  # now under the worker
        wait_for(lambda: controlled(page), "the page under the worker")
        assert page.execute_async_script(
            "caches.keys().then(arguments[arguments.length - 1])") == [cache]
    finally:
        server.shutdown()
        server.server_close()
    page.execute_cdp_cmd("Network.enable", {})
    page.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    try:
        view = ScreenView(page, site)  # reloaded with nothing serving
        view.type("146\n")
        wait_for(lambda: view.row(7).startswith(" 1  Xmtr #1: Power Out (W.)"), "the program")
        form = LinkPage(page, site, {"frequency": "146", "power": "25", "sensitivity": "0.3",
                                     "height1": "50", "gain1": "3", "loss1": "2", "height2": "20",
                                     "gain2": "0", "loss2": "1", "terrain": "S", "surface": "A",
                                     "sweep": "height2", "from": "10", "to": "30", "step": "10"})
        assert form.shown()["range"] == "19.1"
        wait_for(lambda: page.find_element(By.ID, "sweep-csv").is_enabled(), "the sweep, offline")
        assert page.find_element(By.ID, "sweep-count").text == "3 points."
    finally:
        page.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
        page.execute_script("""return navigator.serviceWorker.getRegistrations().then(
            (all) => Promise.all(all.map((r) => r.unregister())))""")
        page.execute_async_script("""const done = arguments[arguments.length - 1];
            caches.keys().then((names) => Promise.all(names.map((n) => caches.delete(n))))
                .then(() => done())""")
