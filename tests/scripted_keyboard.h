#pragma once
// A keyboard for tests: plays a script of keys and empty polls, then ends the input.

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "console/keyboard.h"
#include "console/program_end.h"

namespace skaldor::testing {

class ScriptedKeyboard : public Keyboard {
 public:
  ScriptedKeyboard() = default;
  // Each character of `text` becomes one key; "\r" is Enter, "\b" Backspace.
  explicit ScriptedKeyboard(const std::string& text) { type(text); }

  ScriptedKeyboard& type(const std::string& text) {
    for (char c : text) steps_.push_back({0, std::string(1, c)});
    return *this;
  }
  // A key of any length (two characters for an extended key: "\0" and the scan code).
  ScriptedKeyboard& key(std::string k) {
    steps_.push_back({0, std::move(k)});
    return *this;
  }
  ScriptedKeyboard& extendedKey(int scanCode) {
    return key(std::string{'\0', static_cast<char>(scanCode)});
  }
  // `count` empty polls before the next key.
  ScriptedKeyboard& idle(int count) {
    steps_.push_back({count, {}});
    return *this;
  }

  PollResult poll(int maxEmptyPolls) override {
    pollRequests.push_back(maxEmptyPolls);
    int passed = 0;
    while (!steps_.empty()) {
      Step& step = steps_.front();
      if (step.emptyPolls > 0) {
        int take = std::min(step.emptyPolls, maxEmptyPolls - passed);
        step.emptyPolls -= take;
        passed += take;
        if (passed == maxEmptyPolls) {
          if (step.emptyPolls == 0 && step.key.empty()) steps_.pop_front();
          return {passed, {}};
        }
        if (step.emptyPolls > 0) continue;
      }
      std::string k = std::move(step.key);
      steps_.pop_front();
      if (k.empty()) continue;
      return {passed, k};
    }
    throw ProgramEnd(EndReason::kEndOfInput);
  }

  bool isInteractiveConsole() const override { return interactive; }
  void awaitKeyBeforeEnd() override { ++keyWaits; }

  bool empty() const { return steps_.empty(); }

  bool interactive = false;       // answer for isInteractiveConsole()
  int keyWaits = 0;               // calls of awaitKeyBeforeEnd()
  std::vector<int> pollRequests;  // maxEmptyPolls of every poll() call

 private:
  struct Step {
    int emptyPolls;
    std::string key;
  };
  std::deque<Step> steps_;
};

}  // namespace skaldor::testing
