"""pytest set-up for the end-to-end tests: which skaldor binary they run, and where the helpers
they share with the browser tests live."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "shared"))


def pytest_addoption(parser):
    parser.addoption("--skaldor", action="store", default=os.environ.get("SKALDOR_BINARY", ""),
                     help="path of the skaldor binary under test")


def pytest_configure(config):
    # The test modules read the path when they are imported, which comes after this hook.
    path = config.getoption("--skaldor")
    if path:
        os.environ["SKALDOR_BINARY"] = os.path.abspath(path)
