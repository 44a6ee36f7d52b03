#include "web/browser_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "console/cp437.h"
#include "console/pc_keys.h"

namespace skaldor::web {
namespace {

using key::kBackspace;
using key::kEnter;
using key::kEsc;
using key::kTab;

// Ctrl with these letters is the browser's: copy and paste, find, print, reload, its tabs and
// windows. The program's screen has no use for their control codes beyond echoing them.
struct KeptLetter {
  char letter;
  std::string_view does;
};
constexpr std::array<KeptLetter, 8> kBrowserCtrlLetters = {{
    {'c', "copy"},
    {'v', "paste: the text is typed in"},
    {'f', "find"},
    {'p', "print"},
    {'r', "reload"},
    {'w', "close the tab"},
    {'t', "open a tab"},
    {'n', "open a window"},
}};

// Keys with a name that are the browser's.
struct KeptName {
  std::string_view name;
  std::string_view does;
};
constexpr std::array<KeptName, 1> kBrowserNamedKeys = {{{"F5", "reload"}}};

bool isBrowserCtrlLetter(char letter) {
  return std::any_of(kBrowserCtrlLetters.begin(), kBrowserCtrlLetters.end(),
                     [letter](const KeptLetter& kept) { return kept.letter == letter; });
}

bool isBrowserNamedKey(std::string_view name) {
  return name == kLeaveScreenKey ||
         std::any_of(kBrowserNamedKeys.begin(), kBrowserNamedKeys.end(),
                     [name](const KeptName& kept) { return kept.name == name; });
}

// A key of one character. (Braces would make a two-character string of the count and the code.)
std::string charKey(int code) {
  std::string key;
  key.push_back(static_cast<char>(code));
  return key;
}

std::string scanKey(std::uint8_t code) {
  return std::string{'\0', static_cast<char>(code)};
}

// The keys with a name that a terminal sends unmodified, and their PC form.
std::optional<std::string> namedKey(std::string_view name) {
  struct Named {
    std::string_view name;
    std::uint8_t scanCode;
  };
  static constexpr std::array<Named, 12> kCursorKeys = {{
      {"ArrowUp", scan::kUp},
      {"ArrowDown", scan::kDown},
      {"ArrowLeft", scan::kLeft},
      {"ArrowRight", scan::kRight},
      {"Home", scan::kHome},
      {"End", scan::kEnd},
      {"PageUp", scan::kPageUp},
      {"PageDown", scan::kPageDown},
      {"Insert", scan::kInsert},
      {"Delete", scan::kDelete},
      {"F11", scan::kF11},
      {"F12", scan::kF12},
  }};
  for (const Named& named : kCursorKeys) {
    if (named.name == name) return scanKey(named.scanCode);
  }
  // F1 to F10.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9') {
    int number = name[1] - '0';
    if (name.size() == 3) {
      if (name != "F10") return std::nullopt;
      number = 10;
    }
    return scanKey(static_cast<std::uint8_t>(scan::kF1 + number - 1));
  }
  return std::nullopt;
}

// The one Unicode character `text` holds, if it holds exactly one.
std::optional<char32_t> singleCharacter(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  char32_t c = lead;
  if (lead >= 0xF0) {
    length = 4;
    c = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xC0) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0x80) {
    return std::nullopt;
  }
  if (text.size() != length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  return c;
}

// A typed character as the PC character: printable ASCII as itself, anything beyond it through
// code page 437 (never as a control code).
std::string typedCharacter(char32_t c) {
  if (c >= 32 && c < 127) return charKey(static_cast<int>(c));
  const int code = c >= 128 ? unicodeToCp437(c) : -1;
  if (code >= 128) return charKey(code);
  return {};
}

// The letter a key means with Ctrl: the character it types on the layout, else its physical key.
char letterOf(const KeyPress& press) {
  if (press.key.size() == 1) {
    const char c = press.key[0];
    if (c >= 'a' && c <= 'z') return c;
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  }
  if (press.code.size() == 4 && press.code.substr(0, 3) == "Key") {
    const char c = press.code[3];
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  }
  return 0;
}

// Ctrl+letter is the letter's control code, as a terminal sends it; Ctrl+Space and Ctrl+@ are
// the PC's 0,3; Ctrl+[ \ ] ^ _ are 27 to 31. The browser keeps its own letters.
std::string ctrlKey(const KeyPress& press) {
  if (press.shift && letterOf(press) != 0) return {};  // Ctrl+Shift+letter: the browser's
  if (const char letter = letterOf(press); letter != 0) {
    if (isBrowserCtrlLetter(letter)) return {};
    return charKey(letter - 'a' + 1);
  }
  if (press.key == " " || press.key == "@") return scanKey(scan::kCtrlAt);
  static constexpr std::string_view kSymbols = "[\\]^_";
  if (press.key.size() == 1) {
    if (const std::size_t at = kSymbols.find(press.key[0]); at != std::string_view::npos) {
      return charKey(kEsc + static_cast<int>(at));
    }
  }
  return {};
}

// Alt+letter and Alt+digit by the physical key, so that a layout's own Alt or Option characters
// do not change them; Alt with anything else (the arrows: history) is the browser's.
std::string altKey(const KeyPress& press) {
  const std::string_view code = press.code;
  if (code.size() == 4 && code.substr(0, 3) == "Key") {
    return scanKey(scan::altLetter(static_cast<std::uint8_t>(code[3])));
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit") {
    return scanKey(scan::altDigit(static_cast<std::uint8_t>(code[5])));
  }
  return {};
}

}  // namespace

KeyPress keyPressOf(std::string_view key, std::string_view code, int modifierBits) {
  KeyPress press{key, code};
  press.ctrl = (modifierBits & kCtrlBit) != 0;
  press.alt = (modifierBits & kAltBit) != 0;
  press.shift = (modifierBits & kShiftBit) != 0;
  press.meta = (modifierBits & kMetaBit) != 0;
  press.altGraph = (modifierBits & kAltGraphBit) != 0;
  return press;
}

std::vector<KeptKey> keysTheBrowserKeeps() {
  // The keys by their combinations, which the rules of ctrlKey, altKey and pcKey give.
  static constexpr std::array<KeptName, 4> kCombinations = {{
      {"Ctrl+Tab, Ctrl with Shift", "the browser's tabs and tools"},
      {"Ctrl with a digit, + or -", "the tabs and the zoom"},
      {"Alt with anything but a letter or a digit", "the browser's menus; Alt+Left is Back"},
      {"Meta or Cmd with any key", "the system's and the browser's"},
  }};
  std::vector<KeptKey> kept;
  kept.reserve(kBrowserCtrlLetters.size() + kBrowserNamedKeys.size() + kCombinations.size());
  for (const KeptLetter& letter : kBrowserCtrlLetters) {
    kept.push_back(
        {std::string("Ctrl+") + static_cast<char>(letter.letter - 'a' + 'A'), letter.does});
  }
  for (const KeptName& named : kBrowserNamedKeys)
    kept.push_back({std::string(named.name), named.does});
  for (const KeptName& named : kCombinations) kept.push_back({std::string(named.name), named.does});
  return kept;
}

std::string pcKey(const KeyPress& press) {
  if (press.meta) return {};
  const bool ctrl = press.ctrl && !press.altGraph;
  const bool alt = press.alt && !press.altGraph;
  if (ctrl && alt) return {};
  if (ctrl) return ctrlKey(press);
  if (alt) return altKey(press);

  if (press.key == "Enter") return charKey(kEnter);
  if (press.key == "Backspace") return charKey(kBackspace);
  if (press.key == "Escape") return charKey(kEsc);
  if (press.key == "Tab") return press.shift ? scanKey(scan::kShiftTab) : charKey(kTab);
  if (isBrowserNamedKey(press.key)) return {};
  if (auto named = namedKey(press.key)) {
    return press.shift ? std::string() : *named;  // Shift+F1, Shift+Home: no PC key
  }
  if (const auto c = singleCharacter(press.key)) return typedCharacter(*c);
  return {};  // "Dead", "Shift", "Unidentified" and the rest
}

std::vector<std::string> pastedKeys(std::string_view utf8) {
  std::vector<std::string> keys;
  bool afterCr = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 1;
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    const std::string_view one = utf8.substr(i, length);
    i += one.size();
    const bool lineFeedOfCrLf = afterCr && one == "\n";
    afterCr = one == "\r";
    if (lineFeedOfCrLf) continue;
    if (one == "\r" || one == "\n") {
      keys.emplace_back(1, kEnter);
    } else if (one == "\t") {
      keys.emplace_back(1, kTab);
    } else if (const auto c = singleCharacter(one)) {
      if (std::string key = typedCharacter(*c); !key.empty()) keys.push_back(std::move(key));
    }
  }
  return keys;
}

}  // namespace skaldor::web
