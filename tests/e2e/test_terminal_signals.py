"""Signals on a real terminal (tmux, an interactive shell with job control): ending, suspending and
resuming give the terminal back exactly as it was, with the program's screen left visible, and a
suspended program can still be ended. The shell is dash: it leaves the terminal settings as a job
left them, where bash puts its own back after a job killed by a signal and would hide a fault."""

import os
import re
import shlex
import signal
import subprocess
import time

import pytest

from harness import Tmux, binary_path, require_tmux, wait_for

SKALDOR = binary_path()
TITLE = "SKALDOR - v. 3.041 - 1/9/94   by:"
PROMPT = "$ "


class Shell:
    """An interactive shell in a 80x30 tmux window, in its own directory."""

    def __init__(self):
        require_tmux()
        self.t = Tmux("env PS1='$ ' ENV= sh -i", 80, 30, env={"TERM": "screen"})
        self.dir = self.t.dir
        wait_for(lambda: self.t.row(1) == PROMPT.rstrip(), "the shell's prompt")

    def run(self, command):
        """Types a command line; the caller waits for what it does."""
        self.t.text(command)
        self.t.keys("Enter")

    def settle(self, name):
        """Saves the terminal settings as the shell has them now, and waits until they are saved."""
        path = os.path.join(self.dir, name)
        self.run(f"stty -g > {shlex.quote(path)}; clear")
        wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0 and
                 self.t.row(1) == PROMPT.rstrip(), f"stty into {name}")
        with open(path) as f:
            return f.read().strip()

    def start_program(self):
        self.run(shlex.quote(SKALDOR))
        wait_for(lambda: self.t.row(1).startswith(TITLE), "the first frame\n" + self.t.dump())

    def start_at_parameter_one(self):
        """Starts the program and answers the frequency, so that it waits at parameter 1."""
        self.start_program()
        self.t.text("146")
        self.t.keys("Enter")
        wait_for(lambda: self.t.row(7).startswith(" 1  Xmtr"), "parameter 1")

    def program_pid(self):
        shell = self.t.display("#{pane_pid}")
        ps = subprocess.run(["ps", "-o", "pid=,comm=", "--ppid", shell], capture_output=True,
                            text=True).stdout.split("\n")
        pids = [int(line.split()[0]) for line in ps if line.strip().endswith("skaldor")]
        assert len(pids) == 1
        return pids[0]

    def suspend(self):
        self.t.keys("C-z")
        wait_for(lambda: any("Stopped" in line for line in self.t.rows()), "the job stopped")

    def wait_status(self, status):
        """Waits for the shell's prompt below the program's screen, then asks for the status."""
        wait_for(lambda: PROMPT.rstrip() in self.t.rows()[25:], "the prompt\n" + self.t.dump())
        self.run('echo "[status $?]"')
        self.expect_status(status)

    def expect_status(self, status):
        wait_for(lambda: f"[status {status}]" in self.t.rows(), f"status {status}\n" + self.t.dump())

    def ask(self, command):
        """Runs `command` on a cleared screen and returns the rows once it is done."""
        self.asked = getattr(self, "asked", 0) + 1
        marker = f"[done {self.asked}]"
        self.run(f'clear; {command}; echo "{marker}"')
        wait_for(lambda: marker in self.t.rows(), command)
        return self.t.rows()

    def close(self):
        self.t.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def expect_screen_kept(t):
    rows = t.rows()
    assert rows[0].startswith(TITLE), t.dump()
    assert rows[2] == "Frequency (MHz., else Quit) =         146", t.dump()
    assert rows[4].startswith("No. System Parameter"), t.dump()
    assert t.display("#{cursor_flag}") == "1", "the cursor is shown"


def expect_redrawn_and_raw(sh):
    """After fg: the whole screen drawn again, the cursor hidden, keys taken without Enter."""
    wait_for(lambda: sh.t.row(1).startswith(TITLE) and sh.t.row(7).startswith(" 1  Xmtr")
             and not any(PROMPT.strip() == line.strip() for line in sh.t.rows()),
             "the redraw after fg\n" + sh.t.dump())
    assert sh.t.row(3) == "Frequency (MHz., else Quit) =         146", sh.t.dump()
    assert sh.t.display("#{cursor_flag}") == "0", "the cursor is hidden again"
    sh.t.text("25")
    wait_for(lambda: sh.t.row(7)[38:40] == "25", "keys taken after resume\n" + sh.t.dump())
    sh.t.keys("Enter")
    wait_for(lambda: sh.t.row(7).endswith("14.0"), "the answer taken after resume")


ENDINGS = [
    ("Ctrl+C", lambda sh: sh.t.keys("C-c"), 130),
    ("SIGTERM", lambda sh: os.kill(sh.program_pid(), signal.SIGTERM), 143),
    ("SIGHUP", lambda sh: os.kill(sh.program_pid(), signal.SIGHUP), 129),
]


@pytest.mark.parametrize("how,end,status", ENDINGS, ids=[e[0] for e in ENDINGS])
def test_a_signal_ends_the_program_with_the_terminal_restored(how, end, status):
    with Shell() as sh:
        before = sh.settle("before")
        sh.start_at_parameter_one()
        end(sh)
        sh.wait_status(status)  # killed by the signal, as a caller expects
        expect_screen_kept(sh.t)
        assert sh.settle("after") == before, how


def test_ctrl_z_suspends_and_resume_redraws():
    with Shell() as sh:
        before = sh.settle("before")
        sh.start_at_parameter_one()
        sh.suspend()
        assert sh.t.display("#{cursor_flag}") == "1", "the cursor is shown while stopped"
        assert sh.settle("stopped") == before, "the terminal settings are restored while stopped"
        sh.run("fg")
        expect_redrawn_and_raw(sh)
        sh.t.keys("C-c")
        sh.wait_status(130)
        assert sh.settle("after") == before, "the terminal settings are restored at the end"


def stopped_on_output(sh):
    """Resumed in the background, the program stops again as soon as it takes the terminal."""
    sh.run("bg")
    wait_for(lambda: "Stopped" in "".join(sh.ask("jobs")), "the job stopped again")


# While suspended: what the shell does first, then the signal sent, followed by SIGCONT as bash's
# `kill %1` does for a stopped job, so that the job sees the signal.
SUSPENDED_ENDINGS = [
    ("SIGTERM", None, "TERM", "Terminated"),
    ("SIGHUP", None, "HUP", "Hangup"),
    ("bg, then SIGTERM", stopped_on_output, "TERM", "Terminated"),
]


@pytest.mark.parametrize("how,first,kill,ended", SUSPENDED_ENDINGS,
                         ids=[e[0] for e in SUSPENDED_ENDINGS])
def test_a_suspended_program_can_be_ended(how, first, kill, ended):
    with Shell() as sh:
        before = sh.settle("before")
        sh.start_at_parameter_one()
        pid = sh.program_pid()
        sh.suspend()
        if first:
            first(sh)
        sh.run(f"kill -{kill} {pid}; kill -CONT {pid}")

        def reported():
            # The shell tells how the job ended before its next prompt.
            history = sh.t.tmux("capture-pane", "-p", "-S", "-").split("\n")
            if any(re.match(rf"\[1\].*\s{ended}\s", line) for line in history):
                return True
            sh.t.keys("Enter")
            time.sleep(0.1)  # paces the prompts only
            return False
        wait_for(reported, f"the job reported {ended}")
        assert not os.path.exists(f"/proc/{pid}"), how
        assert sh.settle("after") == before, how


def test_settings_changed_while_suspended_are_the_ones_restored():
    with Shell() as sh:
        before = sh.settle("before")
        sh.start_at_parameter_one()
        sh.suspend()
        sh.run("stty erase ^H")
        changed = sh.settle("changed")
        assert changed != before, "stty changed the settings"
        sh.run("fg")
        expect_redrawn_and_raw(sh)
        sh.t.keys("C-c")
        sh.wait_status(130)
        assert sh.settle("after") == changed, "the settings changed while suspended are kept"
