// Drives the whole calculator on the in-memory screen with arbitrary keys until they run out. Every
// run must end in one of the program's own ways, and no figure the program holds (and so none it
// has printed) may be an infinity or a NaN.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "console/keyboard.h"
#include "console/program_end.h"
#include "console/scripted_keyboard.h"
#include "console/text_screen.h"
#include "flow/calculator.h"

namespace {

using skaldor::Calculator;

bool allFinite(const Calculator& calculator) {
  const auto& table = calculator.table();
  for (int i = 1; i <= skaldor::kParameterCount; ++i) {
    if (!std::isfinite(table.normalisedEntry[i]) || !std::isfinite(table.gain[i])) return false;
  }
  const auto& results = calculator.results();
  return std::isfinite(table.systemGain) && std::isfinite(calculator.frequency()) &&
         std::isfinite(results.rangeFactor) && std::isfinite(results.rangeMiles) &&
         std::isfinite(results.additionalGain);
}

// Byte 0 and the next byte are an extended key; byte 0xFF and the next byte are that many empty
// polls; LF is Enter; every other byte is one key.
skaldor::ScriptedKeyboard scriptOf(const std::uint8_t* data, std::size_t size) {
  skaldor::ScriptedKeyboard keys;
  for (std::size_t next = 0; next < size;) {
    const std::uint8_t byte = data[next++];
    const std::uint8_t following = next < size ? data[next] : 0;
    if (byte == 0xFF) {
      keys.idle(following);
      ++next;
    } else if (byte == 0) {
      keys.extendedKey(following);
      ++next;
    } else {
      keys.key(std::string(1, byte == '\n' ? '\r' : static_cast<char>(byte)));
    }
  }
  keys.interactive = size > 0 && (data[0] & 1) != 0;
  return keys;
}

// The scripted keys, with the calculator's figures checked before every poll: every figure is
// printed right after it is computed and before the next poll.
class WatchedKeyboard : public skaldor::Keyboard {
 public:
  explicit WatchedKeyboard(skaldor::ScriptedKeyboard keys) : keys_(std::move(keys)) {}

  void watch(const Calculator* calculator) { calculator_ = calculator; }

  skaldor::PollResult poll(int maxEmptyPolls) override {
    if (calculator_ != nullptr && !allFinite(*calculator_)) __builtin_trap();
    if (maxEmptyPolls < 1) __builtin_trap();
    return keys_.poll(maxEmptyPolls);
  }
  bool isInteractiveConsole() const override { return keys_.isInteractiveConsole(); }
  void awaitKeyBeforeEnd() override {}

 private:
  skaldor::ScriptedKeyboard keys_;
  const Calculator* calculator_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  skaldor::TextScreen screen;
  WatchedKeyboard keyboard(scriptOf(data, size));
  Calculator calculator(screen, keyboard);
  keyboard.watch(&calculator);
  try {
    calculator.run();
  } catch (const skaldor::ProgramEnd& end) {
    switch (end.reason) {
      case skaldor::EndReason::kNormal:
      case skaldor::EndReason::kEndOfInput:
        break;
      case skaldor::EndReason::kErrorReport:
        if (screen.screenText().find(" of module SKALDOR1 at address ") == std::string::npos) {
          __builtin_trap();
        }
        break;
      default:
        __builtin_trap();
    }
  } catch (...) {
    __builtin_trap();
  }
  if (!allFinite(calculator)) __builtin_trap();
  return 0;
}
