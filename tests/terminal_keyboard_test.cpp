// The terminal keyboard on a real pipe, with a clock the test drives: each wait jumps to the next
// byte's arrival or to the wait's own deadline, so the counts below are exact.
#include "platform/terminal_keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/text_screen.h"

namespace skaldor {
namespace {

using namespace std::chrono_literals;
using TimePoint = KeyboardClock::TimePoint;

const std::string kEsc = "\x1b";
const std::string kUp{'\0', 72};

// Bytes written into the pipe when the time comes, as a terminal would send them.
class ScriptedClock final : public KeyboardClock {
 public:
  explicit ScriptedClock(int writeFd) : writeFd_(writeFd) {}

  // `bytes` arrive `when` after the start.
  void at(std::chrono::milliseconds when, std::string bytes) {
    arrivals_.emplace_back(kStart + when, std::move(bytes));
  }
  std::chrono::milliseconds elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_ - kStart);
  }
  bool allArrived() const { return arrivals_.empty(); }

  TimePoint now() override { return now_; }

  std::optional<std::chrono::nanoseconds> sleepFor(std::optional<TimePoint> deadline) override {
    if (!arrivals_.empty() && (!deadline || arrivals_.front().first <= *deadline)) {
      now_ = std::max(now_, arrivals_.front().first);
      const std::string& bytes = arrivals_.front().second;
      if (::write(writeFd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("pipe write failed");
      }
      arrivals_.pop_front();
    } else if (deadline) {
      now_ = std::max(now_, *deadline);
    } else {
      throw std::runtime_error("a wait without end, and nothing more is coming");
    }
    return 0ns;  // what is due is there now: ppoll() need not sleep
  }

 private:
  static constexpr TimePoint kStart = TimePoint{} + 1h;
  int writeFd_;
  TimePoint now_ = kStart;
  std::deque<std::pair<TimePoint, std::string>> arrivals_;
};

class TerminalKeyboardTest : public ::testing::Test {
 protected:
  TerminalKeyboardTest() {
    if (::pipe(fds_) != 0) throw std::runtime_error("pipe failed");
    clock_.emplace(fds_[1]);
    keyboard_.emplace(session_, TerminalKeyboard::Input{fds_[0], false}, *clock_,
                      KeyDecoder::Source::kTerminal, TerminalKeyboard::Pacing::kSlices, true);
  }
  ~TerminalKeyboardTest() override {
    keyboard_.reset();
    ::close(fds_[0]);
    ::close(fds_[1]);
  }

  ScriptedClock& clock() { return *clock_; }
  PollResult poll(int maxEmptyPolls) { return keyboard_->poll(maxEmptyPolls); }

  // Polls as an idle entry field does, one blink phase at a time, until every byte has come and
  // a whole phase has passed after it; returns the keys in order.
  std::vector<std::string> keysUntilQuiet() {
    std::vector<std::string> keys;
    for (int left = 101;;) {
      const PollResult result = poll(left);
      left -= result.emptyPolls;
      if (!result.key.empty()) keys.push_back(result.key);
      if (left > 0) continue;
      left = 101;
      if (clock().allArrived() && result.key.empty()) return keys;
    }
  }

 private:
  int fds_[2] = {-1, -1};
  TextScreen screen_;
  TerminalSession session_{screen_, false, std::nullopt};
  std::optional<ScriptedClock> clock_;
  std::optional<TerminalKeyboard> keyboard_;
};

void expectPoll(const PollResult& result, int emptyPolls, const std::string& key) {
  EXPECT_EQ(result.emptyPolls, emptyPolls);
  EXPECT_EQ(result.key, key);
}

TEST_F(TerminalKeyboardTest, CountsTheWholeSlicesBeforeEachKeyOfAPhase) {
  clock().at(31ms, "1");   // 10 slices and a part
  clock().at(100ms, "2");  // 23 more from the poll that began at 31 ms
  expectPoll(poll(101), 10, "1");
  expectPoll(poll(91), 23, "2");
  expectPoll(poll(68), 68, "");  // the rest of the phase: 101 in all
  EXPECT_EQ(clock().elapsed(), 304ms);
}

TEST_F(TerminalKeyboardTest, AKeyThatComesWithTheLastSliceWaitsForTheNextPoll) {
  clock().at(15ms, "7");  // exactly when the fifth slice ends
  expectPoll(poll(5), 5, "");
  expectPoll(poll(101), 0, "7");
  EXPECT_EQ(clock().elapsed(), 15ms);
}

TEST_F(TerminalKeyboardTest, AKeyJustBeforeTheLastSliceEndsIsTakenAtOnce) {
  clock().at(14ms, "7");
  expectPoll(poll(5), 4, "7");
}

TEST_F(TerminalKeyboardTest, ALoneEscIsDecidedWithinAPhase) {
  clock().at(100ms, kEsc);
  expectPoll(poll(101), 50, kEsc);  // decided 50 ms after it came, at 150 ms
}

TEST_F(TerminalKeyboardTest, TheBlinkDeadlineAndTheEscWaitEndOneWaitWhicheverComesFirst) {
  clock().at(290ms, kEsc);  // its wait ends at 340 ms, after this phase
  expectPoll(poll(101), 101, "");
  EXPECT_EQ(clock().elapsed(), 303ms);
  expectPoll(poll(101), 12, kEsc);  // the next phase ends its wait at 340 ms, not at 606 ms
  EXPECT_EQ(clock().elapsed(), 340ms);
}

TEST_F(TerminalKeyboardTest, ASequenceWithAPauseOf400MsInsideIsStillOneKey) {
  clock().at(10ms, "\x1b[");
  clock().at(410ms, "A");
  EXPECT_EQ(keysUntilQuiet(), std::vector<std::string>{kUp});
}

TEST_F(TerminalKeyboardTest, ASequenceWithAPauseOf600MsInsideIsEscThenTheRest) {
  clock().at(10ms, "\x1b[");
  clock().at(610ms, "A");
  EXPECT_EQ(keysUntilQuiet(), (std::vector<std::string>{kEsc, "[", "A"}));
}

}  // namespace
}  // namespace skaldor
