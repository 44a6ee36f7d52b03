/*
 * Provides one process-wide clock over steady_clock that turns a deadline into the time left.
 */
#include "platform/keyboard_clock.h"

#include <algorithm>

namespace skaldor {
namespace {

class MonotonicClock final : public KeyboardClock {
 public:
  TimePoint now() override { return std::chrono::steady_clock::now(); }
  std::optional<std::chrono::nanoseconds> sleepFor(std::optional<TimePoint> deadline) override {
    if (!deadline) return std::nullopt;
    // A deadline already past gives 0, never a negative sleep.
    return std::max(std::chrono::nanoseconds{0}, *deadline - now());
  }
};

}  // namespace

KeyboardClock& monotonicClock() {
  static MonotonicClock clock;
  return clock;
}

}  // namespace skaldor
