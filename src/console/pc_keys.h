#pragma once
// The keys of a PC keyboard as the program reads them: one character, or character 0 followed by
// the key's scan code. Every front end turns its own input into these.

#include <cstdint>
#include <string_view>

namespace skaldor {

// The keys that are one character: the PC's codes, which a terminal's bytes and a browser's key
// names are turned into.
namespace key {
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
}  // namespace key

namespace scan {
inline constexpr std::uint8_t kCtrlAt = 3;  // Ctrl+@ (byte 0) on the PC is 0 and scan code 3
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
inline constexpr std::uint8_t kAlt1 = 120;  // Alt+1 to Alt+9 are 120 to 128, Alt+0 is 129
inline constexpr std::uint8_t kAlt0 = 129;
// F1 to F10.
bool isFunctionKey(std::uint8_t code);
// Alt+letter: the scan code of the letter's key, the same for either case. 0 for anything else.
std::uint8_t altLetter(std::uint8_t letter);
// Alt+1 to Alt+9, then Alt+0, as on the keyboard's top row. 0 for anything but a digit.
std::uint8_t altDigit(std::uint8_t digit);
}  // namespace scan

// True for the keys a keyboard can yield: any single character, or 0 and a known scan code.
bool isValidKey(std::string_view key);

}  // namespace skaldor
