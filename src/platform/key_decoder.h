#pragma once
// Turns the bytes a terminal or a pipe sends into the keys a PC keyboard would have given: one
// character, or character 0 followed by the PC scan code. Pure: it is fed bytes and the time that
// passed, so it needs no terminal to be tested.

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/pc_keys.h"

namespace skaldor {

class KeyDecoder {
 public:
  enum class Source {
    kTerminal,  // raw mode: Enter is CR; a lone Esc is told from a sequence by a short wait
    kStream,    // a file or a pipe: LF, CR and CR LF are Enter; nothing is decided by time
  };
  // Terminals send Alt+key as Esc followed at once by the key. So Esc and then a letter or a
  // digit within the wait (on a stream, as the next byte) is Alt+letter or Alt+digit; Esc and
  // then Backspace is Alt+Backspace, which gives no key; Esc and then anything else is the Esc
  // key followed by that key.
  //
  // How long a terminal may pause inside an escape sequence before the bytes so far are taken
  // as typed keys.
  static constexpr std::chrono::milliseconds kEscapeWait{50};

  explicit KeyDecoder(Source source) : source_(source) {}

  // Decodes `bytes`; whatever keys they complete are queued. Restarts the escape wait.
  void feed(std::string_view bytes);
  // `elapsed` more time passed without a byte. Once the escape wait is over, a pending Esc
  // becomes key 27 (and an unfinished sequence is dropped). No effect on a stream.
  void wait(std::chrono::nanoseconds elapsed);
  // The input has ended: whatever is pending is decided now, as if the wait were over.
  void endInput();

  // How much longer a pending sequence may wait for its next byte; empty when nothing waits
  // (always on a stream, which decides on the next byte or at the end of input).
  std::optional<std::chrono::nanoseconds> timeUntilDecided() const;

  bool hasKey() const { return !keys_.empty(); }
  // The oldest decoded key; empty when there is none.
  std::string takeKey();
  // Drops every key decoded and every byte pending.
  void discard();

 private:
  enum class State {
    kGround,
    kEscape,     // after ESC
    kCsi,        // after ESC [
    kLinuxFKey,  // after ESC [ [ (the Linux console's F1 to F5)
    kSs3,        // after ESC O (or Alt+O, if nothing follows)
    kUtf8,       // inside a multi-byte character
  };

  void decode(std::uint8_t byte);
  void escape(std::uint8_t byte);
  void ground(std::uint8_t byte);
  void csi(std::uint8_t byte);
  void ss3(std::uint8_t byte);
  void utf8(std::uint8_t byte);
  void finishCsi(std::uint8_t finalByte);
  // Leaves a sequence that ended early on `byte`, then reads `byte` afresh.
  void abandon(std::uint8_t byte);
  // The time to decide ran out or the input ended with a sequence unfinished.
  void decidePending();

  void pushChar(std::uint8_t code);
  void pushScan(std::uint8_t scanCode);

  Source source_;
  State state_ = State::kGround;
  bool afterCr_ = false;  // a stream's CR was just read: an LF right after it is the same Enter

  // The parameter bytes of the CSI being read, kept only while short enough to be a key.
  std::string parameters_;
  bool intermediates_ = false;  // the CSI has intermediate bytes: no key has them
  bool overlong_ = false;
  int csiLength_ = 0;  // bytes read after ESC [

  char32_t codePoint_ = 0;
  int utf8Remaining_ = 0;
  char32_t utf8Minimum_ = 0;  // the lowest value the sequence may encode (no overlong forms)

  std::chrono::nanoseconds waited_{0};
  std::deque<std::string> keys_;
};

}  // namespace skaldor
