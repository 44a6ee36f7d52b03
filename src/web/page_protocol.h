#pragma once
// What the page's scripts and the program say to each other besides text: the bits of the
// modifier keys held with a key, and the state of a run shown under the screen. The page's
// scripts read these numbers from the facts the build writes (web/page_facts.h), never from a
// copy of their own.

namespace skaldor::web {

// The modifier keys held with a key, as the bits of one number.
enum ModifierBit : int {
  kCtrlBit = 1,
  kAltBit = 2,
  kShiftBit = 4,
  kMetaBit = 8,
  kAltGraphBit = 16,  // AltGr: the key types its character, no Alt key
};

// The line under the screen.
enum class RunState : int {
  kRunning = 0,
  kEnded = 1,   // the last screen stays; a key starts a new run
  kFailed = 2,  // the program stopped on a fault of its own; nothing more runs
};

}  // namespace skaldor::web
