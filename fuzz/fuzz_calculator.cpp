// Drives the whole calculator on the in-memory screen with arbitrary keys until they run out. Every
// run must end in one of the program's own ways, and no figure the program holds (and so none it
// has printed) may be an infinity or a NaN.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/keyboard.h"
#include "console/program_end.h"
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
class FuzzKeyboard : public skaldor::Keyboard {
 public:
  FuzzKeyboard(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  void watch(const Calculator* calculator) { calculator_ = calculator; }

  skaldor::PollResult poll(int maxEmptyPolls) override {
    // Every figure is printed right after it is computed and before the next poll.
    if (calculator_ != nullptr && !allFinite(*calculator_)) __builtin_trap();
    if (maxEmptyPolls < 1) __builtin_trap();
    int passed = 0;
    while (idle_ > 0 && passed < maxEmptyPolls) {
      --idle_;
      ++passed;
    }
    if (passed == maxEmptyPolls) return {passed, {}};
    while (next_ < size_) {
      const std::uint8_t byte = data_[next_++];
      if (byte == 0xFF) {
        idle_ = next_ < size_ ? data_[next_++] : 0;
        while (idle_ > 0 && passed < maxEmptyPolls) {
          --idle_;
          ++passed;
        }
        if (passed == maxEmptyPolls) return {passed, {}};
        continue;
      }
      if (byte == 0) {
        const char scanCode = next_ < size_ ? static_cast<char>(data_[next_++]) : 0;
        return {passed, std::string{'\0', scanCode}};
      }
      return {passed, std::string(1, byte == '\n' ? '\r' : static_cast<char>(byte))};
    }
    throw skaldor::ProgramEnd(skaldor::EndReason::kEndOfInput);
  }

  bool isInteractiveConsole() const override { return size_ > 0 && (data_[0] & 1) != 0; }
  void awaitKeyBeforeEnd() override {}

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
  int idle_ = 0;
  const Calculator* calculator_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  skaldor::TextScreen screen;
  FuzzKeyboard keyboard(data, size);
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
