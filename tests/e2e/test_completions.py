"""Completion in bash, zsh and fish, from the scripts the build writes with `skaldor completion`:
each offers the commands, solve's parameters, --input's files, --units' systems and the units a
typed number may end with, never an option already given, exactly the options each command's help
lists, the values after --option= too, and in zsh and fish each option and command with its help.
Each shell runs its own completion: bash the completion function on the words as bash splits them
(and real readline, in a pseudo-terminal, for what it inserts), zsh its completion system in a
pseudo-terminal with compadd recording what it is offered, fish its real completion machinery.
The install puts each script where its shell reads it for the prefix installed to."""

import os
import pty
import re
import select
import shutil
import signal
import subprocess
import time

import pytest

from harness import binary_path

SKALDOR = binary_path()
BUILD = os.path.dirname(SKALDOR)
# The scripts the build writes beside the program.
COMPLETION = os.path.join(BUILD, "completion")
ENV = {**os.environ, "PATH": BUILD + os.pathsep + os.environ.get("PATH", "")}
DEADLINE = 15.0


def bash_words(words):
    """COMP_WORDS as bash makes them: "--format=cs" is "--format", "=" and "cs"."""
    split = []
    for word in words:
        option, equals, value = word.partition("=")
        if equals and option.startswith("--"):
            split += [option, "="] + ([value] if value else [])
        else:
            split.append(word)
    return split


def bash(words, cwd=None, tmp=None):
    split = bash_words(words)
    script = (f"source {os.path.join(COMPLETION, 'skaldor')}\n"
              f"COMP_WORDS=(skaldor {' '.join(repr(w) for w in split)})\n"
              f"COMP_CWORD={len(split)}\n_skaldor\nprintf '%s\\n' \"${{COMPREPLY[@]}}\"")
    result = subprocess.run(["bash", "--norc", "-c", script], capture_output=True, text=True,
                            env=ENV, timeout=30, cwd=cwd)
    assert result.returncode == 0, result.stderr
    # Bash replaces only the text after an "=": put back what it keeps.
    last, typed = split[-1], words[-1]
    kept = typed if last == "=" else typed[:len(typed) - len(last)]
    return sorted(set(kept + w for w in result.stdout.split("\n") if w))


def in_terminal(argv, setup, keys, done, cwd=None):
    """Runs an interactive shell in a pseudo-terminal 400 columns wide: types `setup`, then
    `keys`, and returns once the file `done` holds a line "DONE", with its other lines."""
    pid, fd = pty.fork()
    if pid == 0:
        if cwd:
            os.chdir(cwd)
        os.environ.update({"PATH": ENV["PATH"], "COLUMNS": "400", "LINES": "50", "TERM": "dumb"})
        os.execvp(argv[0], argv)
    try:
        os.write(fd, setup.encode())
        os.write(fd, keys.encode())
        deadline = time.monotonic() + DEADLINE
        while time.monotonic() < deadline:
            if select.select([fd], [], [], 0.05)[0]:
                try:
                    os.read(fd, 65536)  # the echo, which nobody reads
                except OSError:
                    break
            if os.path.exists(done):
                lines = open(done, encoding="utf-8").read().split("\n")
                if "DONE" in lines:
                    return [line for line in lines if line and line != "DONE"]
        raise AssertionError(f"{argv[0]} did not complete {keys!r}")
    finally:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        os.close(fd)


ZSH_SETUP = r"""PS1= RPS1=
fpath=({completion} $fpath)
autoload -Uz compinit && compinit -u -D
# Records each offer that matches what is typed, with its description, and offers nothing.
compadd() {{
  if [[ ${{@[1,(i)(-|--)]}} == *-(O|A|D)\ * ]]; then
    builtin compadd "$@"
    return
  fi
  local -a hits descriptions
  local at=${{@[(i)-d]}}
  if ((at < $#)); then
    local name=${{@[at+1]}}
    if [[ $name == \(* ]]; then eval "descriptions=$name"; else descriptions=("${{(@P)name}}"); fi
  fi
  builtin compadd -O hits -D descriptions "$@"
  local i
  for ((i = 1; i <= $#hits; i++)); do
    print -r -- "$IPREFIX$hits[i]"$'\t'"${{descriptions[i]#*-- }}" >> {done}
  done
}}
_record_completion() {{ _main_complete; print -r -- DONE >> {done}; }}
zle -C record-completion complete-word _record_completion
bindkey '^I' record-completion
"""


def zsh_offers(words, cwd, tmp):
    done = os.path.join(tmp, f"zsh-offers-{len(os.listdir(tmp))}")
    setup = ZSH_SETUP.format(completion=COMPLETION, done=done)
    lines = in_terminal(["zsh", "-f", "-i"], setup, " ".join(["skaldor", *words]) + "\t", done,
                        cwd=cwd)
    return dict(line.split("\t", 1) for line in lines)


def fish_offers(words, cwd, tmp):
    line = " ".join(["skaldor", *words])
    script = f"source {os.path.join(COMPLETION, 'skaldor.fish')}; complete -C{line!r}"
    result = subprocess.run(["fish", "--no-config", "-c", script], capture_output=True, text=True,
                            env=ENV, timeout=30, cwd=cwd)
    assert result.returncode == 0, result.stderr
    offers = (w.split("\t", 1) + [""] for w in result.stdout.split("\n") if w)
    # Fish tries looser matches when nothing starts with the typed text: keep the strict ones.
    return {w: d for w, d, *_ in offers if w.startswith(words[-1])}


def zsh(words, tmp, cwd=None):
    return sorted(zsh_offers(words, cwd or tmp, tmp))


def fish(words, tmp, cwd=None):
    return sorted(fish_offers(words, cwd or tmp, tmp))


def shell_param(name, complete):
    return pytest.param(complete, marks=pytest.mark.skipif(shutil.which(name) is None,
                                                           reason=f"{name} is not installed"),
                        id=name)


SHELLS = [shell_param(name, complete) for name, complete in
          [("bash", bash), ("zsh", zsh), ("fish", fish)]]
DESCRIBING = [shell_param(name, offers) for name, offers in
              [("zsh", zsh_offers), ("fish", fish_offers)]]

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
    # A value after the option's "=".
    (["range", "--format="], ["--format=csv", "--format=geojson", "--format=json", "--format=kml",
                              "--format=text"]),
    (["range", "--units=m"], ["--units=metric"]),
    (["range", "--terrain="], ["--terrain=C", "--terrain=R", "--terrain=S"]),
    (["range", "--power=25k"], ["--power=25kW"]),
    (["sweep", "height2", "--step=5"], ["--step=5ft", "--step=5m"]),
    (["solve", "power", "--range=4"], ["--range=4km", "--range=4mi"]),
    # A value given after "=" is no option's value to skip: the next word is the parameter.
    (["sweep", "--format=csv", "pow"], ["power"]),
    (["range", "--format=csv", "--f"], ["--frequency"]),
    # A flag takes no value: the word after it is the parameter.
    (["sweep", "--chart", "height"], ["height1", "height2"]),
]


@pytest.mark.parametrize("complete", SHELLS)
@pytest.mark.parametrize("words,offered", CASES, ids=[" ".join(w) for w, _ in CASES])
def test_completion_offers(complete, words, offered, tmp_path):
    assert complete(words, tmp=str(tmp_path)) == sorted(offered)


@pytest.mark.parametrize("complete", SHELLS)
@pytest.mark.parametrize("words,prefix", [(["range", "--input", ""], ""),
                                          (["range", "--input="], "--input=")])
def test_input_offers_files_and_standard_input(complete, words, prefix, tmp_path):
    (tmp_path / "links.csv").write_text("power\n")
    got = complete(words, cwd=str(tmp_path), tmp=str(tmp_path))
    assert prefix + "-" in got
    assert prefix + "links.csv" in got


def help_entries(text):
    """The help's entries, "--power" or "range" to its description, lines joined."""
    entries, name = {}, None
    for line in text.split("\n"):
        entry = re.match(r"^  (?:-[a-zA-Z],)?(--[a-z0-9]+|[a-z]+|[A-Z]+)(?: [A-Z|,.\[\]]+)? +(\S.*)$",
                         line)
        if entry:
            name = entry.group(1)
            entries[name] = entry.group(2)
        elif name and re.match(r"^ {24}\S", line):
            entries[name] += " " + line.strip()
        else:
            name = None
    return entries


def help_of(*command):
    return subprocess.run([SKALDOR, *command, "--help"], capture_output=True, text=True,
                          timeout=30).stdout


@pytest.mark.parametrize("complete", SHELLS)
@pytest.mark.parametrize("command", ["range", "sweep", "solve"])
def test_the_options_offered_are_those_the_help_lists(complete, command, tmp_path):
    listed = sorted(o for o in help_entries(help_of(command)) if o.startswith("--"))
    if command == "range":
        assert complete([command, "--"], tmp=str(tmp_path)) == listed
    else:
        # The swept or solved parameter's own option is not offered.
        assert complete([command, "power", "--"], tmp=str(tmp_path)) == \
            [o for o in listed if o != "--power"]


@pytest.mark.parametrize("offers", DESCRIBING)
@pytest.mark.parametrize("command", ["range", "sweep", "solve"])
def test_each_option_is_offered_with_its_help(offers, command, tmp_path):
    words = [command, "--"] if command == "range" else [command, "gain2", "--"]
    described = offers(words, str(tmp_path), str(tmp_path))
    listed = {o: d for o, d in help_entries(help_of(command)).items() if o.startswith("--")}
    if command != "range":
        del listed["--gain2"]
    assert described == listed


@pytest.mark.parametrize("offers", DESCRIBING)
def test_commands_and_parameters_are_offered_with_their_help(offers, tmp_path):
    commands = offers([""], str(tmp_path), str(tmp_path))
    program = help_entries(help_of())
    for command in ["range", "sweep", "solve"]:
        assert commands[command] == program[command]
    assert commands["--version"] == program["--version"]
    parameters = offers(["sweep", ""], str(tmp_path), str(tmp_path))
    options = help_entries(help_of("sweep"))
    assert sorted(parameters) == PARAMETERS
    for parameter, description in parameters.items():
        assert description and options[f"--{parameter}"].startswith(description), parameter


# --- What bash inserts: real readline in a pseudo-terminal -----------------------------------

BASH_SETUP = (
    "PS1=\nsource {completion}\n"
    # Ctrl+X Ctrl+P writes the line as it stands.
    "bind -x '\"\\C-x\\C-p\": printf \"%s\\nDONE\\n\" \"$READLINE_LINE\" > {done}'\n")

INSERTED = [
    # A file name with a blank is inserted quoted, as one word.
    ("skaldor range --input my", "skaldor range --input my\\ links.csv "),
    ("skaldor range --input 'my", "skaldor range --input 'my links.csv' "),
    ("skaldor range --input my\\ l", "skaldor range --input my\\ links.csv "),
    ("skaldor range --input=my", "skaldor range --input=my\\ links.csv "),
    ("skaldor range --input fol", "skaldor range --input folder/"),
    # After --option=, its value.
    ("skaldor range --format=cs", "skaldor range --format=csv "),
    ("skaldor range --units=me", "skaldor range --units=metric "),
    ("skaldor range --power=25k", "skaldor range --power=25kW "),
]


@pytest.mark.skipif(shutil.which("bash") is None, reason="bash is not installed")
@pytest.mark.parametrize("typed,line", INSERTED, ids=[t for t, _ in INSERTED])
def test_bash_inserts_what_was_offered_as_one_word(typed, line, tmp_path):
    (tmp_path / "my links.csv").write_text("power\n")
    (tmp_path / "folder").mkdir()
    done = str(tmp_path / "line")
    setup = BASH_SETUP.format(completion=os.path.join(COMPLETION, "skaldor"), done=done)
    got = in_terminal(["bash", "--norc", "--noprofile", "-i"], setup, typed + "\t\x18\x10", done,
                      cwd=str(tmp_path))
    assert got == [line]


# --- skaldor completion SHELL ------------------------------------------------------------------

SCRIPTS = {"bash": "skaldor", "zsh": "_skaldor", "fish": "skaldor.fish"}


@pytest.mark.parametrize("shell", sorted(SCRIPTS))
def test_the_build_writes_what_the_command_prints(shell):
    result = subprocess.run([SKALDOR, "completion", shell], capture_output=True, timeout=30)
    assert (result.returncode, result.stderr) == (0, b"")
    with open(os.path.join(COMPLETION, SCRIPTS[shell]), "rb") as script:
        assert script.read() == result.stdout


COMPLETION_MISTAKES = [
    (["completion"], "completion: the shell is missing; one of bash, zsh or fish"),
    (["completion", "tcsh"], "completion tcsh: not a shell skaldor completes in; one of bash, zsh "
                             "or fish"),
    (["completion", "zhs"], "completion zhs: not a shell skaldor completes in; one of bash, zsh or "
                            "fish; did you mean 'zsh'?"),
    (["completion", "bash", "zsh"], "zsh: unexpected argument"),
    (["completion", "--shell", "bash"], "--shell: unknown option"),
    (["completoin", "bash"], "completoin: unknown command; did you mean 'completion'?"),
]


@pytest.mark.parametrize("args,message", COMPLETION_MISTAKES, ids=[m for _, m in
                                                                   COMPLETION_MISTAKES])
def test_a_mistake_in_the_completion_command_says_what_is_wrong(args, message):
    result = subprocess.run([SKALDOR, *args], capture_output=True, text=True, timeout=30)
    command = "completion " if args[0] == "completion" else ""
    assert (result.returncode, result.stdout) == (2, "")
    assert result.stderr == f"skaldor: {message}\nTry 'skaldor {command}--help'.\n"


def test_the_help_names_the_completion_command():
    assert "skaldor completion SHELL" in help_of()
    assert help_entries(help_of())["completion"]
    assert help_of("completion") == subprocess.run(
        [SKALDOR, "help", "completion"], capture_output=True, text=True, timeout=30).stdout
    assert help_entries(help_of("completion"))["SHELL"] == "the shell: bash, zsh or fish"


# --- Where the install puts them -----------------------------------------------------------------

needs_build = pytest.mark.skipif(
    shutil.which("cmake") is None or not os.path.exists(os.path.join(BUILD, "cmake_install.cmake")),
    reason="not run from a build folder")


def install(prefix, destdir):
    """Installs into `destdir` for `prefix`; returns each shell's script, as the shell will find
    it (without `destdir`)."""
    env = {**os.environ, "DESTDIR": destdir} if destdir else dict(os.environ)
    result = subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], capture_output=True,
                            text=True, env=env, timeout=120)
    assert result.returncode == 0, result.stderr
    found = {}
    for folder, _, files in os.walk(destdir or prefix):
        for shell, name in SCRIPTS.items():
            # The bash script has the program's name, which is in bin/ too.
            if name in files and (shell != "bash" or folder.endswith("completions")):
                found[shell] = os.path.join(folder, name)[len(destdir):]
    assert sorted(found) == sorted(SCRIPTS), found
    return found


def zsh_folders():
    result = subprocess.run(["zsh", "-f", "-c", "print -rl -- $fpath"], capture_output=True,
                            text=True, timeout=30)
    return result.stdout.split("\n")


def fish_folders(home, xdg_data_dirs=None):
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env["HOME"] = home
    if xdg_data_dirs:
        env["XDG_DATA_DIRS"] = xdg_data_dirs
    result = subprocess.run(["fish", "-c", "printf '%s\\n' $fish_complete_path"],
                            capture_output=True, text=True, env=env, timeout=30)
    return result.stdout.split("\n")


@needs_build
@pytest.mark.skipif(shutil.which("zsh") is None or shutil.which("fish") is None,
                    reason="zsh or fish is not installed")
@pytest.mark.parametrize("prefix", ["/usr", "/usr/local"])
def test_zsh_and_fish_read_the_scripts_where_the_system_prefixes_put_them(prefix, tmp_path):
    found = install(prefix, str(tmp_path / "root"))
    assert os.path.dirname(found["zsh"]) in zsh_folders()
    # As a login on the console or over ssh has it: no XDG_DATA_DIRS.
    assert os.path.dirname(found["fish"]) in fish_folders(str(tmp_path / "home"))
    assert found["bash"] == f"{prefix}/share/bash-completion/completions/skaldor"


@needs_build
@pytest.mark.skipif(shutil.which("fish") is None, reason="fish is not installed")
def test_another_prefix_keeps_them_under_it_where_its_shells_would_look(tmp_path):
    prefix = str(tmp_path / "opt" / "skaldor")
    found = install(prefix, "")
    assert found == {"bash": f"{prefix}/share/bash-completion/completions/skaldor",
                     "zsh": f"{prefix}/share/zsh/site-functions/_skaldor",
                     "fish": f"{prefix}/share/fish/vendor_completions.d/skaldor.fish"}
    assert os.path.dirname(found["fish"]) in fish_folders(str(tmp_path / "home"),
                                                          f"{prefix}/share:/usr/share")
    # A prefix in the home folder: fish reads it without XDG_DATA_DIRS.
    home = tmp_path / "home"
    found = install(str(home / ".local"), "")
    assert os.path.dirname(found["fish"]) in fish_folders(str(home))
