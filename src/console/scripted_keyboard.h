#pragma once
// The in-memory keyboard: plays a script of keys and empty polls, then ends the input. The
// counterpart of the in-memory screen, for whatever drives the console without a terminal: the
// tests, the benchmarks and the fuzzers.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/keyboard.h"
#include "console/program_end.h"

namespace skaldor {

class ScriptedKeyboard : public Keyboard {
 public:
  ScriptedKeyboard() = default;
  // Each character of `text` becomes one key; "\r" is Enter, "\b" Backspace.
  explicit ScriptedKeyboard(std::string_view text) { type(text); }

  ScriptedKeyboard& type(std::string_view text) {
    for (const char c : text) steps_.push_back({0, std::string(1, c)});
    return *this;
  }
  // A key of any length (two characters for an extended key: "\0" and the scan code).
  ScriptedKeyboard& key(std::string k) {
    steps_.push_back({0, std::move(k)});
    return *this;
  }
  ScriptedKeyboard& extendedKey(std::uint8_t scanCode) {
    return key(std::string{'\0', static_cast<char>(scanCode)});
  }
  // `count` empty polls before the next key.
  ScriptedKeyboard& idle(int count) {
    steps_.push_back({count, {}});
    return *this;
  }

  // Plays the script again from its start.
  void rewind() {
    next_ = 0;
    idlePassed_ = 0;
  }

  PollResult poll(int maxEmptyPolls) override {
    int passed = 0;
    while (next_ < steps_.size()) {
      const Step& step = steps_[next_];
      const int idle = std::min(step.emptyPolls - idlePassed_, maxEmptyPolls - passed);
      idlePassed_ += idle;
      passed += idle;
      if (idlePassed_ < step.emptyPolls) return {passed, {}};  // the polls asked for ran out
      ++next_;
      idlePassed_ = 0;
      if (!step.key.empty()) return {passed, step.key};
      if (passed == maxEmptyPolls) return {passed, {}};
    }
    throw ProgramEnd(EndReason::kEndOfInput);
  }

  bool isInteractiveConsole() const override { return interactive; }
  void awaitKeyBeforeEnd() override { ++keyWaits; }

  bool interactive = false;  // answer for isInteractiveConsole()
  int keyWaits = 0;          // calls of awaitKeyBeforeEnd()

 private:
  struct Step {
    int emptyPolls;  // before the key
    std::string key;
  };
  std::vector<Step> steps_;
  std::size_t next_ = 0;  // the step being played
  int idlePassed_ = 0;    // of its empty polls
};

}  // namespace skaldor
