#pragma once
// A browser's key events as the keys of a PC keyboard: the same keys, with the same codes, that
// the terminal front end reads from a terminal. Pure, so the table is testable without a page.

#include <string>
#include <string_view>
#include <vector>

#include "web/page_protocol.h"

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

// The event's key and code with the modifier bits the page sends (ModifierBit).
KeyPress keyPressOf(std::string_view key, std::string_view code, int modifierBits);

// The key that moves the focus from the screen to the rest of the page: no key of the program's,
// so that the keyboard alone can always leave the screen.
inline constexpr std::string_view kLeaveScreenKey = "F6";

// A key the browser keeps although the program could take it, and what it does there: the page
// lists them beside the screen.
struct KeptKey {
  std::string keys;       // "Ctrl+F"
  std::string_view does;  // "find"
};
std::vector<KeptKey> keysTheBrowserKeeps();

// The PC key: one character, or character 0 and a scan code. Empty for the keys the browser
// keeps for itself (keysTheBrowserKeeps(), kLeaveScreenKey) and for keys
// that give no PC key on a terminal either (Shift with a cursor key, a character outside code
// page 437).
std::string pcKey(const KeyPress& press);

// Pasted text as the keys a pipe of it would give: every line end (LF, CR or CR LF) is Enter,
// characters outside code page 437 and controls other than Tab are dropped.
std::vector<std::string> pastedKeys(std::string_view utf8);

}  // namespace skaldor::web
