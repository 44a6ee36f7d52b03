/*
 * Queues the page's keys and hands them to the program in order. The queue fills while the program
 * is suspended in the page's sleep, so each wait shows the screen, sleeps, then looks at the queue
 * again.
 */
#include "web/browser_keyboard.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace skaldor::web {

void BrowserKeyboard::typed(std::string key) {
  if (!key.empty() && keys_.size() < kMaxWaitingKeys) keys_.push_back(std::move(key));
}

PollResult BrowserKeyboard::poll(int maxEmptyPolls) {
  // With 0, passed would equal the limit at once and a waiting key would never be returned.
  maxEmptyPolls = std::max(maxEmptyPolls, 1);
  const double start = page_.now();
  // For 101 polls the deadline is 303 ms away; a key found after 100 ms returns with 33 empty
  // polls.
  const double deadline = start + maxEmptyPolls * kPollSliceMs;
  const auto slicesPassed = [&] {
    const double passed = std::floor((page_.now() - start) / kPollSliceMs);
    return static_cast<int>(std::clamp(passed, 0.0, static_cast<double>(maxEmptyPolls)));
  };
  for (;;) {
    if (!keys_.empty()) {
      const int passed = slicesPassed();
      // A key that came with the last slice waits for the next poll, so the count stays exact.
      if (passed == maxEmptyPolls) return {passed, {}};
      std::string key = std::move(keys_.front());
      keys_.pop_front();
      return {passed, std::move(key)};
    }
    if (page_.now() >= deadline) return {maxEmptyPolls, {}};
    page_.show(screen_);
    page_.sleepUntil(deadline);
  }
}

void BrowserKeyboard::awaitAnyKey() {
  while (keys_.empty()) {
    page_.show(screen_);
    page_.sleepUntil(std::nullopt);
  }
  keys_.pop_front();
}

void BrowserKeyboard::awaitKeyBeforeEnd() {
  const double pauseEnd = page_.now() + kReportPauseMs;
  page_.show(screen_);
  while (page_.now() < pauseEnd) page_.sleepUntil(pauseEnd);
  // Cleared after the pause, so keys typed during it are dropped too.
  keys_.clear();  // keys typed ahead do not count
  awaitAnyKey();
}

void BrowserKeyboard::awaitRestartKey() {
  keys_.clear();
  awaitAnyKey();
}

}  // namespace skaldor::web
