#pragma once
// The time the terminal keyboard paces its polls by, and how long a wait for input may sleep.

#include <chrono>
#include <optional>

namespace skaldor {

class KeyboardClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~KeyboardClock() = default;
  virtual TimePoint now() = 0;
  // How long a wait for input may sleep to wake by `deadline`; empty without a deadline (the
  // wait lasts until input or a signal comes).
  virtual std::optional<std::chrono::nanoseconds> sleepFor(std::optional<TimePoint> deadline) = 0;
};

// CLOCK_MONOTONIC.
KeyboardClock& monotonicClock();

}  // namespace skaldor
