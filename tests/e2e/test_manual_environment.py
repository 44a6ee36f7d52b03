"""The manual page, as man renders it: it formats without a warning and its ENVIRONMENT section
names every variable the program reads."""

import os
import re
import shutil
import subprocess

import pytest

PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "doc", "skaldor.1")
READ = ["LC_ALL", "LC_CTYPE", "LANG", "TERM", "NO_COLOR"]


def render(*options):
    if shutil.which("groff") is None:
        pytest.skip("groff is not installed")
    return subprocess.run(["groff", "-man", *options, PAGE], capture_output=True, text=True,
                          env={"PATH": os.environ.get("PATH", ""), "LANG": "C.UTF-8"})


def test_the_page_formats_without_warnings():
    result = render("-ww", "-z")
    assert result.returncode == 0 and result.stderr == "", result.stderr


def test_the_environment_section_names_every_variable_read():
    text = render("-Tutf8", "-P-cbou").stdout
    sections = re.split(r"^(?=[A-Z][A-Z ]+$)", text, flags=re.M)
    environment = [s for s in sections if s.startswith("ENVIRONMENT\n")]
    assert len(environment) == 1, "one ENVIRONMENT section"
    missing = [name for name in READ if not re.search(rf"\b{name}\b", environment[0])]
    assert not missing, f"not described: {missing}\n{environment[0]}"
