// The page side of the screen program: a grid of 25 rows of text that the program updates row
// by row, the keys it is given, the waits it sleeps in, and the line under the screen when a run
// has ended. The program itself (WebAssembly) decides what every key means.
"use strict";

(function () {
  const screen = document.getElementById("screen");
  const runState = document.getElementById("run-state");
  const rows = [];
  for (let i = 0; i < 25; ++i) {
    const row = document.createElement("span");
    const text = document.createTextNode(" ".repeat(80));
    row.appendChild(text);
    screen.appendChild(row);
    if (i < 24) screen.appendChild(document.createTextNode("\n"));
    rows.push(text);
  }

  let ready = false;
  let wake = null;  // ends the program's current sleep
  let audio = null;

  // Only the characters that changed are replaced, so a selection elsewhere on the row stays.
  function setRow(node, text) {
    const old = node.data;
    if (old === text) return;
    let start = 0;
    while (start < old.length && start < text.length && old[start] === text[start]) ++start;
    let end = 0;
    while (end < old.length - start && end < text.length - start &&
           old[old.length - 1 - end] === text[text.length - 1 - end]) {
      ++end;
    }
    node.replaceData(start, old.length - start - end, text.slice(start, text.length - end));
  }

  window.skaldorPage = {
    // Records of a row's letter (A for row 1) and its 80 glyphs, each ended by a line feed.
    showRows(message) {
      for (const record of message.split("\n")) {
        if (record.length > 0) setRow(rows[record.charCodeAt(0) - 65], record.slice(1));
      }
    },
    beep(count) {
      try {
        audio = audio || new AudioContext();
        for (let i = 0; i < Math.min(count, 3); ++i) {
          const tone = audio.createOscillator();
          const level = audio.createGain();
          const at = audio.currentTime + i * 0.15;
          tone.frequency.value = 800;
          level.gain.value = 0.05;
          tone.connect(level).connect(audio.destination);
          tone.start(at);
          tone.stop(at + 0.1);
        }
      } catch (error) {
        // No sound on this page: the key is still refused.
      }
    },
    // 0: running, 1: the run has ended, 2: the program failed (`text` says how).
    runState(state, text) {
      runState.textContent = state === 1 ? "The run has ended. Press a key to start a new run."
                           : state === 2 ? "skaldor: " + text : "";
      screen.classList.toggle("ended", state !== 0);
    },
    // Resolves at `deadline` (milliseconds on performance.now()'s clock; negative: never) or at
    // the next key, whichever comes first.
    sleepUntil(deadline) {
      return new Promise((resolve) => {
        let timer = 0;
        wake = () => {
          clearTimeout(timer);
          wake = null;
          resolve();
        };
        if (deadline >= 0) timer = setTimeout(wake, Math.max(0, deadline - performance.now()));
      });
    },
  };

  function woken() {
    if (wake) wake();
  }

  screen.addEventListener("keydown", (event) => {
    if (!ready || event.isComposing) return;
    const modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.shiftKey ? 4 : 0) |
                      (event.metaKey ? 8 : 0) |
                      (event.getModifierState("AltGraph") ? 16 : 0);
    const taken = Module.ccall("skaldor_key", "number", ["string", "string", "number"],
                               [event.key, event.code, modifiers]);
    if (taken) {
      event.preventDefault();
      woken();
    }
  });

  screen.addEventListener("paste", (event) => {
    if (!ready) return;
    event.preventDefault();
    Module.ccall("skaldor_paste", null, ["string"], [event.clipboardData.getData("text/plain")]);
    woken();
  });

  window.Module = {
    onRuntimeInitialized() {
      ready = true;
    },
    // The program could not be loaded or stopped on a fault of its own.
    onAbort(what) {
      ready = false;
      runState.textContent = "skaldor stopped: " + what;
    },
  };

  const focusHint = document.getElementById("focus-hint");
  screen.addEventListener("focus", () => { focusHint.hidden = true; });
  screen.addEventListener("blur", () => { focusHint.hidden = false; });
  screen.focus({preventScroll: true});
})();
