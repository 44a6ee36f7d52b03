#include "platform/key_decoder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "console/cp437.h"
#include "console/pc_keys.h"

namespace skaldor {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

constexpr auto kEsc = static_cast<std::uint8_t>(key::kEsc);
constexpr auto kEnter = static_cast<std::uint8_t>(key::kEnter);
constexpr std::uint8_t kLineFeed = 10;
constexpr auto kBackspace = static_cast<std::uint8_t>(key::kBackspace);
constexpr std::uint8_t kDel = 127;

// Once a sequence has begun, a pause is more likely a slow line than a person typing
// ESC [ by hand, so it may wait longer than a lone Esc.
constexpr milliseconds kSequenceWait{500};

// Parameters longer than this belong to no key; the rest of such a sequence is only skipped.
constexpr std::size_t kMaxParameters = 8;

// ESC [ <n> ~ : VT220 editing keys and function keys, with rxvt's Home (7) and End (8).
int tildeKeyScan(int number) {
  switch (number) {
    case 1:
    case 7:
      return scan::kHome;
    case 2:
      return scan::kInsert;
    case 3:
      return scan::kDelete;
    case 4:
    case 8:
      return scan::kEnd;
    case 5:
      return scan::kPageUp;
    case 6:
      return scan::kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return scan::kF1 + (number - 11);  // F1-F5 (rxvt, PuTTY, old xterm)
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return scan::kF1 + 5 + (number - 17);  // F6-F10
    case 23:
      return scan::kF11;
    case 24:
      return scan::kF12;
    default:
      return -1;  // bracketed-paste markers (200, 201) and everything else: no key
  }
}

// The final byte of ESC [ A and its kin, and of ESC O A in application cursor mode.
int cursorKeyScan(std::uint8_t finalByte) {
  switch (finalByte) {
    case 'A':
      return scan::kUp;
    case 'B':
      return scan::kDown;
    case 'C':
      return scan::kRight;
    case 'D':
      return scan::kLeft;
    case 'H':
      return scan::kHome;
    case 'F':
      return scan::kEnd;
    default:
      return -1;
  }
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  if (bytes.empty()) return;
  waited_ = nanoseconds{0};
  for (char c : bytes) decode(static_cast<std::uint8_t>(c));
}

void KeyDecoder::wait(nanoseconds elapsed) {
  if (source_ != Source::kTerminal || state_ == State::kGround) return;
  waited_ += elapsed;
  if (*timeUntilDecided() == nanoseconds{0}) decidePending();
}

std::optional<nanoseconds> KeyDecoder::timeUntilDecided() const {
  if (source_ != Source::kTerminal || state_ == State::kGround) return std::nullopt;
  // Esc O may be Alt+O, which must not wait longer than any other Alt key.
  const bool mayBeAltKey =
      state_ == State::kEscape || (state_ == State::kSs3 && parameters_.empty() && !overlong_);
  const nanoseconds limit = mayBeAltKey ? nanoseconds(kEscapeWait) : kSequenceWait;
  return std::max(nanoseconds{0}, limit - waited_);
}

void KeyDecoder::endInput() {
  if (state_ != State::kGround) decidePending();
  afterCr_ = false;
}

std::string KeyDecoder::takeKey() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::discard() {
  keys_.clear();
  state_ = State::kGround;
  afterCr_ = false;
  waited_ = nanoseconds{0};
}

void KeyDecoder::decode(std::uint8_t byte) {
  switch (state_) {
    case State::kGround:
      ground(byte);
      break;
    case State::kEscape:
      escape(byte);
      break;
    case State::kCsi:
      csi(byte);
      break;
    case State::kLinuxFKey:
      if (byte >= 'A' && byte <= 'E') {
        pushScan(static_cast<std::uint8_t>(scan::kF1 + (byte - 'A')));
        state_ = State::kGround;
      } else if (byte >= 0x40 && byte <= 0x7E) {
        state_ = State::kGround;  // some other final byte: no key
      } else {
        abandon(byte);
      }
      break;
    case State::kSs3:
      ss3(byte);
      break;
    case State::kUtf8:
      utf8(byte);
      break;
  }
}

void KeyDecoder::escape(std::uint8_t byte) {
  state_ = State::kGround;
  if (byte == '[') {
    state_ = State::kCsi;
    parameters_.clear();
    intermediates_ = false;
    overlong_ = false;
    csiLength_ = 0;
  } else if (byte == 'O') {
    // Both SS3 and Alt+O: a key's final byte makes it SS3, the end of the wait Alt+O.
    state_ = State::kSs3;
    parameters_.clear();
    overlong_ = false;
  } else if (const std::uint8_t alt = std::max(scan::altLetter(byte), scan::altDigit(byte));
             alt != 0) {
    pushScan(alt);
  } else if (byte == kDel || byte == kBackspace) {
    // Alt+Backspace: no PC key.
  } else {
    // Esc followed by what starts no sequence: the Esc key, then that key.
    pushChar(kEsc);
    ground(byte);
  }
}

void KeyDecoder::ground(std::uint8_t byte) {
  const bool lineFeedOfCrLf = afterCr_ && byte == kLineFeed;
  afterCr_ = false;
  if (lineFeedOfCrLf) return;

  if (byte == kEsc) {
    state_ = State::kEscape;
  } else if (byte == kEnter) {
    pushChar(kEnter);
    afterCr_ = source_ == Source::kStream;
  } else if (byte == kLineFeed) {
    pushChar(source_ == Source::kStream ? kEnter : kLineFeed);
  } else if (byte == kDel || byte == kBackspace) {
    pushChar(kBackspace);
  } else if (byte == 0) {
    pushScan(scan::kCtrlAt);
  } else if (byte < 0x80) {
    pushChar(byte);
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    state_ = State::kUtf8;
    if (byte < 0xE0) {
      codePoint_ = byte & 0x1F;
      utf8Remaining_ = 1;
      utf8Minimum_ = 0x80;
    } else if (byte < 0xF0) {
      codePoint_ = byte & 0x0F;
      utf8Remaining_ = 2;
      utf8Minimum_ = 0x800;
    } else {
      codePoint_ = byte & 0x07;
      utf8Remaining_ = 3;
      utf8Minimum_ = 0x10000;
    }
  }
  // Any other byte (a stray continuation byte, 0xC0, 0xC1, 0xF5 and up) is no character.
}

void KeyDecoder::csi(std::uint8_t byte) {
  const bool first = csiLength_ == 0;
  ++csiLength_;
  if (first && byte == '[') {
    state_ = State::kLinuxFKey;
  } else if (byte >= 0x30 && byte <= 0x3F) {
    if (intermediates_ || parameters_.size() >= kMaxParameters) {
      overlong_ = true;  // out of order or too long for any key; skipped to its final byte
    } else {
      parameters_.push_back(static_cast<char>(byte));
    }
  } else if (byte == '$' && !parameters_.empty()) {
    // rxvt ends its Shift forms (ESC [ 2 $) with '$', which the grammar calls intermediate.
    state_ = State::kGround;
  } else if (byte >= 0x20 && byte <= 0x2F) {
    intermediates_ = true;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::kGround;
    finishCsi(byte);
  } else {
    abandon(byte);
  }
}

void KeyDecoder::finishCsi(std::uint8_t finalByte) {
  if (intermediates_ || overlong_) return;
  if (finalByte == '~') {
    if (parameters_.empty() || parameters_.size() > 3) return;
    int number = 0;
    for (char c : parameters_) {
      if (c < '0' || c > '9') return;  // modified keys (n;m~) and private forms: no key
      number = number * 10 + (c - '0');
    }
    const int code = tildeKeyScan(number);
    if (code >= 0) pushScan(static_cast<std::uint8_t>(code));
    return;
  }
  // Letter forms count only unmodified: ESC [ A or ESC [ 1 A, never ESC [ 1 ; 5 A.
  if (!parameters_.empty() && parameters_ != "1") return;
  if (finalByte == 'Z') {
    if (parameters_.empty()) pushScan(scan::kShiftTab);
    return;
  }
  const int code = cursorKeyScan(finalByte);
  if (code >= 0) pushScan(static_cast<std::uint8_t>(code));
}

void KeyDecoder::ss3(std::uint8_t byte) {
  if ((byte >= '0' && byte <= '9') || byte == ';') {
    // ESC O 5 P and the like: a modifier, so no key.
    if (parameters_.size() >= kMaxParameters) {
      overlong_ = true;
    } else {
      parameters_.push_back(static_cast<char>(byte));
    }
    return;
  }
  if (byte < 0x40 || byte > 0x7E) {
    if (parameters_.empty() && !overlong_) pushScan(scan::altLetter('O'));  // it was Alt+O
    abandon(byte);
    return;
  }
  state_ = State::kGround;
  if (!parameters_.empty() || overlong_) return;
  if (int code = cursorKeyScan(byte); code >= 0) {
    pushScan(static_cast<std::uint8_t>(code));
  } else if (byte >= 'P' && byte <= 'S') {
    pushScan(static_cast<std::uint8_t>(scan::kF1 + (byte - 'P')));
  } else if (byte == 'M') {
    pushChar(kEnter);  // keypad Enter
  } else if (byte >= 'p' && byte <= 'y') {
    pushChar(static_cast<std::uint8_t>('0' + (byte - 'p')));  // keypad digits
  } else if (byte >= 'j' && byte <= 'o') {
    static constexpr char kKeypadSigns[] = "*+,-./";
    pushChar(static_cast<std::uint8_t>(kKeypadSigns[byte - 'j']));
  } else if (byte == 'X') {
    pushChar('=');
  }
  // rxvt's ESC O a (Ctrl+Up) and the like: no key.
}

void KeyDecoder::utf8(std::uint8_t byte) {
  if (byte < 0x80 || byte > 0xBF) {
    abandon(byte);  // the character was cut short: it is dropped
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
  if (--utf8Remaining_ > 0) return;
  state_ = State::kGround;
  const bool wellFormed = codePoint_ >= utf8Minimum_ && codePoint_ <= 0x10FFFF &&
                          !(codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF);
  if (!wellFormed) return;
  const int code = unicodeToCp437(codePoint_);
  // Only characters beyond ASCII come this way, so a code below 128 would be a control key
  // smuggled in as text.
  if (code >= 128) pushChar(static_cast<std::uint8_t>(code));
}

void KeyDecoder::abandon(std::uint8_t byte) {
  state_ = State::kGround;
  ground(byte);
}

void KeyDecoder::decidePending() {
  const State pending = state_;
  state_ = State::kGround;
  waited_ = nanoseconds{0};
  switch (pending) {
    case State::kEscape:
      pushChar(kEsc);  // a lone Esc
      break;
    case State::kCsi:
      // Esc and '[' typed by hand; anything longer is a sequence cut off, and dropped.
      if (csiLength_ == 0) {
        pushChar(kEsc);
        pushChar('[');
      }
      break;
    case State::kSs3:
      if (parameters_.empty() && !overlong_) pushScan(scan::altLetter('O'));  // Esc O: Alt+O
      break;
    case State::kGround:
    case State::kLinuxFKey:
    case State::kUtf8:
      break;
  }
}

void KeyDecoder::pushChar(std::uint8_t code) {
  keys_.emplace_back(1, static_cast<char>(code));
}

void KeyDecoder::pushScan(std::uint8_t scanCode) {
  keys_.push_back(std::string{'\0', static_cast<char>(scanCode)});
}

}  // namespace skaldor
