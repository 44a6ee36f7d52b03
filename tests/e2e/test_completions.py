"""Completion in bash, zsh and fish: each offers the commands, solve's parameters, --input's files,
--units' systems and the units a typed number may end with, never an option already given, and
exactly the options each command's help lists. Each shell runs its own completion: bash and fish
their real completion machinery, zsh the completion function with compadd recording what it is
offered (zsh filters by the typed start as compadd does)."""

import os
import re
import shutil
import subprocess

import pytest

from harness import binary_path

SKALDOR = binary_path()
HERE = os.path.dirname(os.path.abspath(__file__))
COMPLETION = os.path.join(HERE, "..", "..", "completion")
ENV = {**os.environ, "PATH": os.path.dirname(SKALDOR) + os.pathsep + os.environ.get("PATH", "")}


def bash(words):
    script = (f"source {os.path.join(COMPLETION, 'skaldor')}\n"
              f"COMP_WORDS=(skaldor {' '.join(repr(w) for w in words)})\n"
              f"COMP_CWORD={len(words)}\n_skaldor\nprintf '%s\\n' \"${{COMPREPLY[@]}}\"")
    result = subprocess.run(["bash", "--norc", "-c", script], capture_output=True, text=True,
                            env=ENV, timeout=30)
    assert result.returncode == 0, result.stderr
    return sorted(set(w for w in result.stdout.split("\n") if w))


def zsh(words):
    script = ("compadd() { [[ $1 == -- ]] && shift; print -rl -- \"$@\"; }\n"
              "_files() { print -r -- FILES; }\n"
              f"words=(skaldor {' '.join(repr(w) for w in words)}); CURRENT=${{#words}}\n"
              f"source {os.path.join(COMPLETION, '_skaldor')}")
    result = subprocess.run(["zsh", "-f", "-c", script], capture_output=True, text=True, env=ENV,
                            timeout=30)
    assert result.returncode == 0, result.stderr
    typed = words[-1]
    return sorted(set(w for w in result.stdout.split("\n") if w and w.startswith(typed)))


def fish(words):
    line = " ".join(["skaldor", *words])
    script = f"source {os.path.join(COMPLETION, 'skaldor.fish')}; complete -C{line!r}"
    result = subprocess.run(["fish", "--no-config", "-c", script], capture_output=True, text=True,
                            env=ENV, timeout=30)
    assert result.returncode == 0, result.stderr
    # Fish tries looser matches when nothing starts with the typed text: keep the strict ones.
    offered = [w.split("\t")[0] for w in result.stdout.split("\n") if w]
    return sorted(set(w for w in offered if w.startswith(words[-1])))


SHELLS = [pytest.param(complete, marks=pytest.mark.skipif(shutil.which(name) is None,
                                                          reason=f"{name} is not installed"),
                       id=name)
          for name, complete in [("bash", bash), ("zsh", zsh), ("fish", fish)]]

PARAMETERS = ["frequency", "gain1", "gain2", "height1", "height2", "loss1", "loss2", "power",
              "sensitivity"]

CASES = [
    ([""], ["--help", "--version", "help", "range", "solve", "sweep"]),
    (["so"], ["solve"]),
    (["help", ""], ["range", "solve", "sweep"]),
    (["solve", ""], PARAMETERS),
    (["solve", "power", "--r"], ["--range"]),
    (["range", "--u"], ["--units"]),
    (["range", "--units", ""], ["imperial", "metric"]),
    (["range", "--i"], ["--input"]),
    (["range", "--power", "25"], ["25W", "25dBW", "25dBm", "25kW", "25mW"]),
    (["range", "--height1", "15"], ["15ft", "15m"]),
    (["range", "--sensitivity", "-122d"], ["-122dBm", "-122dBuV"]),
    (["solve", "height1", "--range", "40"], ["40km", "40mi"]),
    (["sweep", "height2", "--from", "3"], ["3ft", "3m"]),
    (["range", "--power", ""], []),  # no number yet
    # No option twice: --height1 and --help are left of --he once --height1 is given.
    (["range", "--height1", "50", "--he"], ["--height2", "--help"]),
    (["sweep", "power", "--power", "25", "--p"], []),
    (["solve", "gain1", "--gain"], ["--gain2"]),
]


@pytest.mark.parametrize("complete", SHELLS)
@pytest.mark.parametrize("words,offered", CASES, ids=[" ".join(w) for w, _ in CASES])
def test_completion_offers(complete, words, offered):
    assert complete(words) == sorted(offered)


@pytest.mark.parametrize("complete", SHELLS)
def test_input_offers_files_and_standard_input(complete, tmp_path, monkeypatch):
    (tmp_path / "links.csv").write_text("power\n")
    monkeypatch.chdir(tmp_path)
    got = complete(["range", "--input", ""])
    assert "-" in got
    assert "links.csv" in got or "FILES" in got  # zsh's _files, recorded


@pytest.mark.parametrize("complete", SHELLS)
@pytest.mark.parametrize("command", ["range", "sweep", "solve"])
def test_the_options_offered_are_those_the_help_lists(complete, command):
    help_text = subprocess.run([SKALDOR, command, "--help"], capture_output=True, text=True,
                               timeout=30).stdout
    listed = sorted(set(re.findall(r"^  (--[a-z0-9]+)", help_text, re.M)) | {"--help"})
    if command == "range":
        assert complete([command, "--"]) == listed
    else:
        # The swept or solved parameter's own option is not offered.
        assert complete([command, "power", "--"]) == [o for o in listed if o != "--power"]
