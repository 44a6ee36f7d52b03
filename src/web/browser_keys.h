#pragma once
// A browser's key events as the keys of a PC keyboard: the same keys, with the same codes, that
// the terminal front end reads from a terminal. Pure, so the table is testable without a page.

#include <string>
#include <string_view>
#include <vector>

namespace skaldor::web {

// What a keydown event says: `key` is the character it types or the key's name ("a", "Enter",
// "F1", "ArrowUp"), `code` the physical key ("KeyA", "Digit1").
struct KeyPress {
  std::string_view key;
  std::string_view code;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool meta = false;
  bool altGraph = false;  // AltGr held: the key types its character, no Alt key
};

// The PC key: one character, or character 0 and a scan code. Empty for the keys the browser
// keeps for itself (copy, paste, zoom, tabs and windows, history, Meta combinations) and for keys
// that give no PC key on a terminal either (Shift with a cursor key, a character outside code
// page 437).
std::string pcKey(const KeyPress& press);

// Pasted text as the keys a pipe of it would give: every line end (LF, CR or CR LF) is Enter,
// characters outside code page 437 and controls other than Tab are dropped.
std::vector<std::string> pastedKeys(std::string_view utf8);

}  // namespace skaldor::web
