// The browser's key events as PC keys: for every key a terminal sends, the browser's event for the
// same key gives what the terminal's key decoder makes of xterm's bytes; the browser's own keys
// give none.
#include "web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_decoder.h"

namespace skaldor::web {
namespace {

using namespace std::chrono_literals;

// The expected keys for a byte sequence. A second is allowed to pass before the keys are taken,
// because a lone ESC could also be the start of a longer sequence. All keys are drained, so the
// caller can tell one key from several.
std::vector<std::string> decodedFromTerminal(const std::string& bytes) {
  KeyDecoder decoder(KeyDecoder::Source::kTerminal);
  decoder.feed(bytes);
  decoder.wait(1s);
  std::vector<std::string> keys;
  while (decoder.hasKey()) keys.push_back(decoder.takeKey());
  return keys;
}

// Writes a key as the decimal values of its bytes, so that NUL and control characters can be read
// in a failure: Enter gives [13,] and no key gives [].
std::string shown(const std::string& key) {
  std::string text = "[";
  // Unsigned, so that byte 0x82 is written as 130 and not as a negative number.
  for (const unsigned char c : key) text += std::to_string(c) + ",";
  return text + "]";
}

KeyPress plain(std::string_view key, std::string_view code) {
  return {key, code};
}
// Sets the flag only. The caller passes the key as the browser reports it with Shift down, such as
// A or %.
KeyPress shift(std::string_view key, std::string_view code) {
  KeyPress press{key, code};
  press.shift = true;
  return press;
}
KeyPress ctrl(std::string_view key, std::string_view code) {
  KeyPress press{key, code};
  press.ctrl = true;
  return press;
}
KeyPress alt(std::string_view key, std::string_view code) {
  KeyPress press{key, code};
  press.alt = true;
  return press;
}

// One key told in both ways: as the browser's event and as terminal bytes.
struct TerminalCase {
  KeyPress press;
  std::string xtermBytes;  // what xterm sends for the same key
};

// The expected PC keys are not written out here but come from the terminal's decoder, so a change
// to the keys of either side has to be matched in the other.
TEST(BrowserKeys, EveryKeyATerminalSendsIsTheSamePcKey) {
  // NUL is built with std::string(1, '\0') because a literal would end at it and be empty. ESC and
  // a digit are two literals because a hex escape takes in every hex digit that follows.
  const std::vector<TerminalCase> cases = {
      {plain("a", "KeyA"), "a"},
      {shift("A", "KeyA"), "A"},
      {plain("5", "Digit5"), "5"},
      {plain("5", "Numpad5"), "5"},
      {shift("%", "Digit5"), "%"},
      {plain(" ", "Space"), " "},
      {plain("~", "Backquote"), "~"},
      {plain("Enter", "Enter"), "\r"},
      {plain("Enter", "NumpadEnter"), "\r"},
      {shift("Enter", "Enter"), "\r"},
      {plain("Backspace", "Backspace"), "\x7f"},
      {plain("Tab", "Tab"), "\t"},
      {shift("Tab", "Tab"), "\x1b[Z"},
      {plain("Escape", "Escape"), "\x1b"},
      {plain("F1", "F1"), "\x1bOP"},
      {plain("F4", "F4"), "\x1bOS"},
      {plain("F10", "F10"), "\x1b[21~"},
      {plain("F11", "F11"), "\x1b[23~"},
      {plain("F12", "F12"), "\x1b[24~"},
      {plain("ArrowUp", "ArrowUp"), "\x1b[A"},
      {plain("ArrowDown", "ArrowDown"), "\x1b[B"},
      {plain("ArrowRight", "ArrowRight"), "\x1b[C"},
      {plain("ArrowLeft", "ArrowLeft"), "\x1b[D"},
      {plain("Home", "Home"), "\x1b[H"},
      {plain("End", "End"), "\x1b[F"},
      {plain("PageUp", "PageUp"), "\x1b[5~"},
      {plain("PageDown", "PageDown"), "\x1b[6~"},
      {plain("Insert", "Insert"), "\x1b[2~"},
      {plain("Delete", "Delete"), "\x1b[3~"},
      {ctrl("a", "KeyA"), "\x01"},
      {ctrl("z", "KeyZ"), "\x1a"},
      {ctrl("h", "KeyH"), "\x08"},
      {ctrl("m", "KeyM"), "\r"},
      {ctrl("j", "KeyJ"), "\n"},
      {ctrl("s", "KeyS"), "\x13"},
      {ctrl("\u0444", "KeyA"), "\x01"},  // a Cyrillic layout's A key
      {ctrl(" ", "Space"), std::string(1, '\0')},
      {ctrl("@", "Digit2"), std::string(1, '\0')},
      {ctrl("]", "BracketRight"), "\x1d"},
      {ctrl("\\", "Backslash"), "\x1c"},
      {ctrl("^", "Digit6"), "\x1e"},
      {ctrl("_", "Minus"), "\x1f"},
      {alt("q", "KeyQ"), "\x1bq"},
      {alt("\u0153", "KeyQ"), "\x1bq"},  // a Mac's Option+Q types a character of its own
      {alt("1", "Digit1"),
       "\x1b"
       "1"},
      {alt("0", "Digit0"),
       "\x1b"
       "0"},
      {alt("P", "KeyP"), "\x1bP"},
      {plain("\u00e9", "KeyE"), "\xc3\xa9"},   // é, code page 437's 130
      {plain("\u00b0", "Quote"), "\xc2\xb0"},  // °, 248
  };
  for (const TerminalCase& c : cases) {
    const std::vector<std::string> want = decodedFromTerminal(c.xtermBytes);
    // Bytes decoded as two keys, such as ESC and then q, would make the comparison meaningless,
    // and an empty list would leave no want[0] to read.
    ASSERT_EQ(want.size(), 1u) << c.press.key;
    EXPECT_EQ(shown(pcKey(c.press)), shown(want[0])) << c.press.key << " " << c.press.code;
  }
}

// Both presses have Ctrl and Alt down; the altGraph flag alone makes the first one type its
// character.
TEST(BrowserKeys, AltGrTypesItsCharacterAndCtrlAltIsNoKey) {
  KeyPress altGr{"@", "KeyQ"};
  altGr.ctrl = altGr.alt = altGr.altGraph = true;  // Windows reports AltGr as Ctrl+Alt too
  EXPECT_EQ(pcKey(altGr), "@");
  KeyPress ctrlAlt{"q", "KeyQ"};
  ctrlAlt.ctrl = ctrlAlt.alt = true;
  EXPECT_EQ(pcKey(ctrlAlt), "");
}

TEST(BrowserKeys, TheBrowsersOwnKeysAndKeysWithoutAPcFormGiveNoKey) {
  KeyPress meta{"a", "KeyA"};
  meta.meta = true;
  KeyPress ctrlShift = ctrl("I", "KeyI");
  ctrlShift.shift = true;
  // Some of these differ from an accepted press in one detail. Ctrl on the Minus key gives a key
  // when it types an underscore but not when it types a minus, and Shift is accepted with Tab and
  // Enter but not with the arrows, Home or F1. The euro sign and the emoji have no place in code
  // page 437.
  const std::vector<KeyPress> none = {
      ctrl("c", "KeyC"),
      ctrl("v", "KeyV"),
      ctrl("w", "KeyW"),
      ctrl("t", "KeyT"),
      ctrl("n", "KeyN"),
      ctrl("f", "KeyF"),
      ctrl("p", "KeyP"),
      ctrl("r", "KeyR"),
      plain("F5", "F5"),
      plain("F6", "F6"),
      ctrl("Tab", "Tab"),
      ctrl("1", "Digit1"),
      ctrl("-", "Minus"),
      ctrl("=", "Equal"),
      ctrl("0", "Digit0"),
      ctrlShift,
      meta,
      alt("ArrowLeft", "ArrowLeft"),
      alt("Backspace", "Backspace"),
      alt("-", "Minus"),
      shift("ArrowUp", "ArrowUp"),
      shift("F1", "F1"),
      shift("Home", "Home"),
      plain("Shift", "ShiftLeft"),
      plain("Dead", "Quote"),
      plain("Unidentified", ""),
      plain("\u20ac", "KeyE"),
      plain("\U0001F600", ""),
      plain("F13", "F13"),
  };
  for (const KeyPress& press : none) {
    EXPECT_EQ(shown(pcKey(press)), "[]") << press.key << " " << press.code;
  }
}

// The pasted text holds three line endings, CR LF, a lone LF and a lone CR, and each gives one
// Enter. With the euro sign dropped, twelve keys are left.
TEST(BrowserKeys, PastedTextIsTypedAsAPipeOfItWouldBe) {
  const std::vector<std::string> want = {"1",  "4",  "6",    "\r", "2", "5",
                                         "\r", "\t", "\x82", "\r", "x", "\r"};
  // CR LF is one Enter; the euro sign has no PC character; é is 130.
  EXPECT_EQ(pastedKeys("146\r\n25\n\t\u20ac\u00e9\rx\n"), want);
  EXPECT_TRUE(pastedKeys("\x01\x1b").empty());  // controls are no keys when pasted
}

}  // namespace
}  // namespace skaldor::web
