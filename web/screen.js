// The page side of the screen program: a grid of text that the program updates row by row, the
// keys it is given (from a keyboard, a paste or a phone's keyboard), the waits it sleeps in, what
// a screen reader is told, and the line under the screen when a run has ended. The program itself
// (WebAssembly) decides what every key means; the grid's size and the numbers the two exchange
// come from its facts (skaldor-facts.js).
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const ROWS = skaldorFacts.screen.rows;
  const COLUMNS = skaldorFacts.screen.columns;
  const MODIFIERS = skaldorFacts.modifiers;
  const RUN = skaldorFacts.runStates;
  const LEAVE_KEY = skaldorFacts.leaveScreenKey;
  const SMALLEST_GLYPH = 8;  // px: below it the page suggests turning the phone or the form
  const PASTE_PIECE = 256;   // characters handed to the program at a time

  const screen = $("screen");
  const box = $("screen-box");
  const touchKeys = $("touch-keys");

  // The grid, drawn before the program loads, so that nothing moves when it comes.
  const rows = [];
  for (let i = 0; i < ROWS; ++i) {
    const row = document.createElement("span");
    const text = document.createTextNode(" ".repeat(COLUMNS));
    row.appendChild(text);
    screen.appendChild(row);
    if (i < ROWS - 1) screen.appendChild(document.createTextNode("\n"));
    rows.push(text);
  }

  // The way out of the screen, named where the page names it (here, above the screen, at once).
  const nameLeaveKey = () => {
    for (const key of document.querySelectorAll(".leave-key")) key.textContent = LEAVE_KEY;
  };
  nameLeaveKey();

  // The glyphs as large as the width allows (at most the page's own size); in a window wider
  // than tall, such as a phone on its side, small enough that all rows are in view, down to the
  // smallest size that is still read easily.
  const probe = document.createElement("span");
  probe.textContent = "0".repeat(10);
  probe.style.cssText = "position:absolute;visibility:hidden;font-size:100px;white-space:pre";
  screen.appendChild(probe);
  const advance = probe.getBoundingClientRect().width / 1000;  // of one glyph per px of size
  probe.remove();
  function fit() {
    const style = getComputedStyle(screen);
    const lineHeight = 1.2;
    const largest = 1.1 * parseFloat(getComputedStyle(document.documentElement).fontSize);
    const width = box.parentElement.clientWidth -
                  parseFloat(getComputedStyle(box.parentElement).paddingLeft) -
                  parseFloat(getComputedStyle(box.parentElement).paddingRight);
    // Padding is 0.8em either side: the width holds COLUMNS glyphs and 1.6 sizes of padding.
    let size = Math.min(largest, (width - 2 * parseFloat(style.borderLeftWidth)) /
                                 (COLUMNS * advance + 1.6));
    const height = window.innerHeight;
    if (window.innerWidth > height) {
      // What stands above the screen, its borders and a little room for the rows' rounding.
      const above = box.getBoundingClientRect().top + window.scrollY;
      const edges = 2 * parseFloat(style.borderTopWidth) + 4;
      const tall = (height - above - edges) / (ROWS * lineHeight + 1.2);
      size = Math.max(Math.min(size, tall), Math.min(size, SMALLEST_GLYPH));
    }
    size = Math.floor(size * 10) / 10;
    screen.style.fontSize = size + "px";
    screen.dataset.glyphSize = size;
    document.documentElement.classList.toggle("small-glyphs", size < SMALLEST_GLYPH);
  }
  fit();
  window.addEventListener("resize", fit);

  // The rest of the page comes after the screen: it is wired up once it is there.
  function wire() {
    const runState = $("run-state");
    const announcer = $("announce");
    nameLeaveKey();
    const keptList = $("browser-keys");
    for (const kept of skaldorFacts.browserKeys) {
      const item = document.createElement("li");
      const keys = document.createElement("kbd");
      keys.textContent = kept.keys;
      item.append(keys, ": " + kept.does);
      keptList.appendChild(item);
    }

    let ready = false;
    let wake = null;        // ends the program's current sleep
    let audio = null;
    let soundingUntil = 0;  // a beep already sounding is not stacked on
    // What is still to be typed, in order: pasted text (handed over piece by piece as the program
    // reads it, as a terminal gives a paste), and keys typed behind it.
    const pending = [];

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

    function keyCall(key, code, modifiers, deliver) {
      return skaldorProgram.call(Module, "skaldor_key", [key, code], modifiers, deliver ? 1 : 0);
    }

    // Hands the program the next piece of what is pending.
    function feed() {
      const next = pending[0];
      if (next.text !== undefined) {
        let end = Math.min(next.text.length, next.at + PASTE_PIECE);
        // Never between the halves of a character or of a CR LF.
        const last = next.text.charCodeAt(end - 1);
        if (end < next.text.length && ((last >= 0xd800 && last < 0xdc00) || last === 13)) ++end;
        skaldorProgram.call(Module, "skaldor_paste", [next.text.slice(next.at, end)]);
        next.at = end;
        if (next.at >= next.text.length) pending.shift();
      } else {
        keyCall(next.key, next.code, next.modifiers, true);
        pending.shift();
      }
    }

    function woken() {
      if (wake) wake();
    }

    function type(item) {
      pending.push(item);
      woken();
    }

    function announce(text) {
      // Set anew even when it is the same words, so that they are read again.
      announcer.textContent = "";
      requestAnimationFrame(() => { announcer.textContent = text; });
    }

    window.skaldorPage = {
      // Records of a row's letter (A for row 1) and its glyphs, each ended by a line feed.
      showRows(message) {
        for (const record of message.split("\n")) {
          if (record.length > 0) setRow(rows[record.charCodeAt(0) - 65], record.slice(1));
        }
      },
      announce,
      beep(count) {
        try {
          audio = audio || new AudioContext();
          if (audio.currentTime < soundingUntil) return;
          for (let i = 0; i < Math.min(count, 3); ++i) {
            const tone = audio.createOscillator();
            const level = audio.createGain();
            const at = audio.currentTime + i * 0.15;
            tone.frequency.value = 800;
            level.gain.value = 0.05;
            tone.connect(level).connect(audio.destination);
            tone.start(at);
            tone.stop(at + 0.1);
            soundingUntil = at + 0.1;
          }
        } catch (error) {
          // No sound on this page: the key is still refused.
        }
      },
      runState(state, text) {
        runState.textContent = state === RUN.ended ? "The run has ended. Press a key to start a new run."
                             : state === RUN.failed ? "skaldor: " + text : "";
        screen.classList.toggle("ended", state !== RUN.running);
        // The rest of a paste does not go on into the next run.
        if (state === RUN.ended) pending.length = 0;
      },
      // Resolves at `deadline` (milliseconds on performance.now()'s clock; negative: never) or at
      // the next key, whichever comes first. With something pending, the program takes it at once.
      sleepUntil(deadline) {
        if (pending.length > 0) {
          feed();
          return Promise.resolve();
        }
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

    function modifiersOf(event) {
      return (event.ctrlKey ? MODIFIERS.ctrl : 0) | (event.altKey ? MODIFIERS.alt : 0) |
             (event.shiftKey ? MODIFIERS.shift : 0) | (event.metaKey ? MODIFIERS.meta : 0) |
             (event.getModifierState("AltGraph") ? MODIFIERS.altGraph : 0);
    }

    // The way out of the screen: the focus goes on to what follows it on the page.
    function leaveScreen() {
      const focusable = [...document.querySelectorAll("a[href], button, input, select, textarea, " +
                                                      "[tabindex]")]
          .filter((node) => node.tabIndex >= 0 && !box.contains(node) && node.offsetParent !== null);
      const after = focusable.find((node) =>
          box.compareDocumentPosition(node) & Node.DOCUMENT_POSITION_FOLLOWING);
      (after || focusable[0]).focus();
    }

    function keydown(event) {
      // A phone's keyboard says 229 or "Unidentified": what it typed comes as an input event.
      if (event.isComposing || event.keyCode === 229) return;
      const modifiers = modifiersOf(event);
      if (event.key === LEAVE_KEY && modifiers === 0) {
        event.preventDefault();
        leaveScreen();
        return;
      }
      if (!ready) return;
      if (pending.length > 0) {
        if (keyCall(event.key, event.code, modifiers, false)) {
          event.preventDefault();
          type({key: event.key, code: event.code, modifiers});
        }
        return;
      }
      if (keyCall(event.key, event.code, modifiers, true)) {
        event.preventDefault();
        woken();
      }
    }

    function paste(event) {
      event.preventDefault();
      if (!ready) return;
      const text = event.clipboardData.getData("text/plain");
      if (text) type({text, at: 0});
    }

    for (const target of [screen, touchKeys]) {
      target.addEventListener("keydown", keydown);
      target.addEventListener("paste", paste);
    }

    // A phone's keyboard comes up only for an editable element: a tap on the screen gives the focus
    // to one laid over it. What its keyboard types there, as it is composed, becomes keys: a
    // character taken back is Backspace, a line end Enter. A few blanks stay in it, so that a
    // Backspace always has something to take.
    const KEEP = "   ";
    let sent = "";  // what the element holds after KEEP, typed already
    function resetTouchKeys() {
      touchKeys.value = KEEP;
      touchKeys.setSelectionRange(KEEP.length, KEEP.length);
      sent = "";
    }
    resetTouchKeys();
    touchKeys.addEventListener("input", (event) => {
      const value = touchKeys.value;
      let now = value.startsWith(KEEP) ? value.slice(KEEP.length) : "";
      let takenBack = value.startsWith(KEEP) ? 0 : Math.max(1, KEEP.length - value.length);
      let same = 0;
      while (same < sent.length && same < now.length && sent[same] === now[same]) ++same;
      takenBack += sent.length - same;
      if (ready) {
        for (let i = 0; i < takenBack; ++i) type({key: "Backspace", code: "Backspace", modifiers: 0});
        if (now.length > same) type({text: now.slice(same), at: 0});
      }
      sent = now;
      if (!event.isComposing) resetTouchKeys();
    });
    touchKeys.addEventListener("compositionend", resetTouchKeys);
    // After the tap's click, which would give the focus to the screen itself.
    let pointer = "mouse";
    screen.addEventListener("pointerdown", (event) => { pointer = event.pointerType; });
    screen.addEventListener("click", () => {
      if (pointer !== "mouse") touchKeys.focus({preventScroll: true});
    });

    // Keys a phone's keyboard may lack, as buttons that keep the focus where it is.
    for (const button of document.querySelectorAll("#soft-keys button")) {
      button.addEventListener("pointerdown", (event) => event.preventDefault());
      button.addEventListener("mousedown", (event) => event.preventDefault());
      button.addEventListener("click", () => {
        if (ready) type({key: button.dataset.key, code: button.dataset.key, modifiers: 0});
      });
    }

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

    const focusHint = $("focus-hint");
    const focusShown = () => {
      const active = document.activeElement;
      focusHint.hidden = active === screen || active === touchKeys;
    };
    for (const target of [screen, touchKeys]) {
      target.addEventListener("focus", focusShown);
      target.addEventListener("blur", (event) => {
        focusHint.hidden = event.relatedTarget === screen || event.relatedTarget === touchKeys;
      });
    }
    screen.focus({preventScroll: true});
    focusShown();
    skaldorSite.loadProgram("skaldor-screen.js");
  }
  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", wire);
  } else {
    wire();
  }
})();
