"""The manual page says what the program does with keys: its piped-mode example decodes an escape
sequence into the key it stands for, and the keys it names as refused by the parameter fields are
exactly those the program refuses there."""

import os
import re
import shutil
import subprocess

import pytest

from harness import binary_path

SKALDOR = binary_path()
PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "doc", "skaldor.1")
ENV = {"PATH": os.path.dirname(SKALDOR) + ":" + os.environ.get("PATH", ""), "LANG": "C.UTF-8"}
POWER_ROW = " 1  Xmtr #1: Power Out (W.)           "


def section(name):
    """One section of the page as man renders it, on long lines without hyphenation."""
    if shutil.which("groff") is None:
        pytest.skip("groff is not installed")
    text = subprocess.run(["groff", "-man", "-Tutf8", "-P-cbou", "-rLL=500n", "-rHY=0", PAGE],
                          capture_output=True, text=True, env=ENV).stdout
    sections = re.split(r"^(?=[A-Z][A-Z ]+$)", text, flags=re.M)
    found = [s for s in sections if s.startswith(name + "\n")]
    assert len(found) == 1, f"one {name} section"
    return found[0]


def power_row(keys):
    """Row 7 of the screen left by the frequency 146 and `keys` as the power's answer."""
    result = subprocess.run([SKALDOR], input=b"146\n" + keys, capture_output=True, env=ENV,
                            timeout=15)
    return result.stdout.decode().split("\n")[6]


def test_the_piped_mode_example_decodes_an_escape_sequence_into_its_key():
    piped = section("PIPED MODE")
    examples = [line.strip() for line in piped.split("\n")
                if line.strip().startswith("printf") and "\\e[" in line]
    assert len(examples) == 1, f"one example with an escape sequence\n{piped}"
    shown = subprocess.run(["sh", "-c", examples[0]], capture_output=True, env=ENV,
                           timeout=15).stdout.decode().split("\n")[6]
    # The Up key is character 0 (shown blank) and its scan code 72 ("H").
    assert shown.startswith(POWER_ROW + "1 H2"), shown
    assert "Up key" in piped


def named_keys(text):
    """The keys a text names: Tab, Ctrl+X, Alt+X and "characters N to M", as the bytes sent."""
    keys = set()
    if re.search(r"\bTab\b", text):
        keys.add(b"\t")
    for ctrl in re.findall(r"Ctrl\+([A-Z@\[\\\]^_])", text):
        keys.add(bytes([ord(ctrl) ^ 0x40]))
    for alt in re.findall(r"Alt\+([A-Z])\b", text):
        keys.add(b"\x1b" + alt.lower().encode())
    for first, last in re.findall(r"characters (\d+) to (\d+)", text):
        keys.update(bytes([code]) for code in range(int(first), int(last) + 1))
    return keys


# Every control character and Alt+letter that a pipe can send as a key of its own: not 8 and 13
# (Backspace, Enter), 10 (Enter from a pipe) and 27 (which begins Alt+2 here).
CANDIDATES = ([bytes([code]) for code in range(1, 32) if code not in (8, 10, 13, 27)] +
              [b"\x1b" + bytes([letter]) for letter in range(ord("a"), ord("z") + 1)])


def test_the_keys_named_as_refused_are_the_keys_the_parameter_fields_refuse():
    keys = section("KEYS")
    paragraph = keys[keys.index("Letters are read as capitals"):]
    named = named_keys(paragraph) & set(CANDIDATES)
    refused_row = power_row(b"12\n")
    refused = {key for key in CANDIDATES if power_row(b"1" + key + b"2\n") == refused_row}
    assert sorted(named) == sorted(refused), f"the page says\n{paragraph}"
