"""pytest set-up for the browser tests: the site under test served on the loopback interface,
Debian's headless Chromium driven through its own chromedriver, and the native binary the page
is held against. Nothing leaves 127.0.0.1."""

import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading

import pytest

# The helpers the browser tests share with the end-to-end tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "shared"))


def pytest_addoption(parser):
    parser.addoption("--site", default="", help="the built site (build-web/site)")
    parser.addoption("--skaldor", default="", help="the native skaldor binary")
    parser.addoption("--probe", default="", help="the native arithmetic probe")
    parser.addoption("--wasm-probe", default="", help="the arithmetic probe built for node (.js)")
    parser.addoption("--shots", default="", help="a folder to keep the views' screenshots in")


def pytest_configure(config):
    # The option names and the example link are read from the native program
    # (tests/shared/example_link.py) when the test modules are imported, after this hook.
    path = config.getoption("--skaldor")
    if path and os.path.exists(path):
        os.environ["SKALDOR_BINARY"] = os.path.abspath(path)


def _option(config, name):
    value = config.getoption(name)
    if not value:
        pytest.skip(f"{name} not given")
    # ctest names the native build's files before that build may exist.
    if not os.path.exists(value):
        pytest.skip(f"{name} {value}: no such file (build it first)")
    return os.path.abspath(value)


@pytest.fixture(scope="session")
def skaldor(pytestconfig):
    return _option(pytestconfig, "--skaldor")


@pytest.fixture(scope="session")
def probes(pytestconfig):
    return _option(pytestconfig, "--probe"), _option(pytestconfig, "--wasm-probe")


@pytest.fixture(scope="session")
def shots(pytestconfig):
    return pytestconfig.getoption("--shots")


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    # Every file of the site is requested and served; a request for anything else is a fault
    # the tests report.
    missing = []

    def log_message(self, *args):
        pass

    def send_error(self, code, message=None, explain=None):
        _QuietHandler.missing.append(self.path)
        super().send_error(code, message, explain)


@pytest.fixture(scope="session")
def site(pytestconfig):
    folder = _option(pytestconfig, "--site")
    handler = functools.partial(_QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    yield f"http://127.0.0.1:{server.server_port}"
    server.shutdown()
    server.server_close()
    assert not _QuietHandler.missing, f"requests for files the site lacks: {_QuietHandler.missing}"


def chromium_options(user_data):
    from selenium import webdriver
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in [
        "--headless=new",
        "--disable-gpu",
        "--disable-dev-shm-usage",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-extensions",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-default-apps",
        "--disable-features=Translate,MediaRouter,OptimizationHints,AutofillServerCommunication",
        # Any name but the loopback address fails at once: no request leaves the machine.
        "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
        "--window-size=1000,900",
        f"--user-data-dir={user_data}",
    ]:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to run as root with its sandbox
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return options


@pytest.fixture(scope="session")
def browser():
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    user_data = tempfile.mkdtemp(prefix="skaldor-chromium-")
    # The driver's path given, so that selenium never looks for one elsewhere.
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                              options=chromium_options(user_data))
    yield driver
    driver.quit()
    shutil.rmtree(user_data, ignore_errors=True)


@pytest.fixture
def page(browser, site):
    """The browser, with no console errors allowed on any page a test opens."""
    browser.get_log("browser")  # what earlier tests left
    yield browser
    errors = [entry for entry in browser.get_log("browser") if entry["level"] == "SEVERE"]
    assert not errors, f"console errors: {errors}"


# Phones and their ways of typing: a touch screen, a mobile user agent, the device's width.
PHONES = {
    "phone 390x844": (390, 844),
    "phone 320x640": (320, 640),
}
MOBILE_AGENT = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
                "Chrome/156.0.0.0 Mobile Safari/537.36")


def start_chromium(options):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


@pytest.fixture(scope="module", params=list(PHONES), ids=list(PHONES))
def phone(request):
    """Chromium as a phone of each size, held upright, with touch and a mobile user agent."""
    width, height = PHONES[request.param]
    user_data = tempfile.mkdtemp(prefix="skaldor-phone-")
    options = chromium_options(user_data)
    options.add_experimental_option("mobileEmulation", {
        "deviceMetrics": {"width": width, "height": height, "pixelRatio": 3, "touch": True},
        "userAgent": MOBILE_AGENT})
    driver = start_chromium(options)
    driver.phone_size = (width, height)
    yield driver
    driver.quit()
    shutil.rmtree(user_data, ignore_errors=True)


@pytest.fixture
def phone_page(phone, site):
    """The phone, with no console errors allowed on any page a test opens."""
    phone.get_log("browser")
    yield phone
    errors = [entry for entry in phone.get_log("browser") if entry["level"] == "SEVERE"]
    assert not errors, f"console errors: {errors}"


@pytest.fixture(scope="session")
def axe_script():
    """axe-core's rules, as scripts/install-deps browser installs them from npm."""
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    path = os.path.join(root, "build-npm", "node_modules", "axe-core", "axe.min.js")
    if not os.path.exists(path):
        pytest.fail(f"{path} is missing: run scripts/install-deps browser")
    with open(path, encoding="utf-8") as f:
        return f.read()
