// The browser front end's keyboard on a page the test drives: each sleep jumps to the next key's
// arrival or to the sleep's own deadline, so the counts below are exact.
#include "web/browser_keyboard.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/entry_field.h"
#include "console/text_screen.h"
#include "web/screen_view.h"

namespace skaldor::web {
namespace {

class ScriptedPage final : public Page {
 public:
  // `key` is typed `when` ms after the start.
  void at(double when, std::string key) { arrivals_.emplace_back(when, std::move(key)); }
  void connect(BrowserKeyboard& keyboard) { keyboard_ = &keyboard; }

  double now() override { return now_; }
  void show(TextScreen& screen) override {
    ++shows;
    std::string message;
    view.update(screen, message);
    if (!message.empty()) sent.push_back(message);
  }
  void sleepUntil(std::optional<double> deadline) override {
    ++sleeps;
    if (!arrivals_.empty() && (!deadline || arrivals_.front().first <= *deadline)) {
      now_ = std::max(now_, arrivals_.front().first);
      keyboard_->typed(std::move(arrivals_.front().second));
      arrivals_.pop_front();
    } else if (deadline) {
      now_ = std::max(now_, *deadline);
    } else {
      throw std::runtime_error("a sleep without end, and no key is coming");
    }
  }

  int shows = 0;
  int sleeps = 0;
  ScreenView view;
  std::vector<std::string> sent;  // every update that changed the page

 private:
  double now_ = 1000;  // the page has been open a while
  std::deque<std::pair<double, std::string>> arrivals_;
  BrowserKeyboard* keyboard_ = nullptr;
};

class BrowserKeyboardTest : public ::testing::Test {
 protected:
  BrowserKeyboardTest() { page.connect(keyboard); }
  ScriptedPage page;
  TextScreen screen;
  BrowserKeyboard keyboard{page, screen};
};

TEST_F(BrowserKeyboardTest, AnIdlePollSleepsOnceAndCountsEveryThreeMillisecondsAsAnEmptyPoll) {
  const PollResult result = keyboard.poll(101);
  EXPECT_EQ(result.emptyPolls, 101);
  EXPECT_EQ(result.key, "");
  EXPECT_EQ(page.now(), 1303);
  EXPECT_EQ(page.sleeps, 1);
  EXPECT_EQ(page.shows, 1);  // the screen is shown before the sleep
}

TEST_F(BrowserKeyboardTest, AKeyEndsTheSleepWithTheWholeSlicesThatPassed) {
  page.at(1010, "a");    // 3 whole slices after the start
  page.at(1010.5, "b");  // the same slice
  page.at(1400, "c");
  EXPECT_EQ(keyboard.poll(101).emptyPolls, 3);
  const PollResult second = keyboard.poll(98);
  EXPECT_EQ(second.emptyPolls, 0);
  EXPECT_EQ(second.key, "b");
  const PollResult idle = keyboard.poll(98);  // runs out before c
  EXPECT_EQ(idle.emptyPolls, 98);
  EXPECT_EQ(idle.key, "");
  EXPECT_EQ(page.now(), 1010.5 + 98 * 3);
}

TEST_F(BrowserKeyboardTest, AKeyWithTheLastSliceWaitsForTheNextPoll) {
  page.at(1303, "x");
  const PollResult first = keyboard.poll(101);
  EXPECT_EQ(first.emptyPolls, 101);
  EXPECT_EQ(first.key, "");
  const PollResult second = keyboard.poll(101);
  EXPECT_EQ(second.emptyPolls, 0);
  EXPECT_EQ(second.key, "x");
}

TEST_F(BrowserKeyboardTest, KeysTypedBeforeAPollAreTakenWithoutSleeping) {
  keyboard.typed("1");
  keyboard.typed("");  // no key
  keyboard.typed("2");
  EXPECT_EQ(keyboard.poll(101).key, "1");
  EXPECT_EQ(keyboard.poll(101).key, "2");
  EXPECT_EQ(page.sleeps, 0);
}

TEST_F(BrowserKeyboardTest, KeysBeyondAFullInputAreLostAsOnATerminal) {
  for (std::size_t i = 0; i < BrowserKeyboard::kMaxWaitingKeys + 100; ++i) {
    keyboard.typed(std::string(1, static_cast<char>('0' + i % 10)));
  }
  for (std::size_t i = 0; i < BrowserKeyboard::kMaxWaitingKeys; ++i) {
    ASSERT_EQ(keyboard.poll(101).key, std::string(1, static_cast<char>('0' + i % 10))) << i;
  }
  EXPECT_EQ(page.sleeps, 0);
  EXPECT_EQ(keyboard.poll(101).key, "");  // the rest were lost: the poll sleeps out its time
  keyboard.typed("k");                    // and room again for what comes next
  EXPECT_EQ(keyboard.poll(101).key, "k");
}

TEST_F(BrowserKeyboardTest, TheFieldBlinksEveryPhaseOf303MillisecondsAndShowsEachPhase) {
  EntryField field(screen, keyboard);
  page.at(1000 + 3 * 303 + 10, "7");
  page.at(1000 + 3 * 303 + 20, "\r");
  const Entry entry = field.readEntry();
  EXPECT_EQ(entry.text, "7");
  // Shown before each sleep: the glyph, the blank, the glyph, the blank, then the echoed 7.
  EXPECT_EQ(page.sleeps, 5);
  EXPECT_EQ(page.now(), 1000 + 3 * 303 + 20);
}

TEST_F(BrowserKeyboardTest, ThePageIsToldOfEachPhaseOfTheGlyph) {
  EntryField field(screen, keyboard);
  page.at(1000 + 2 * 303 + 1, "\r");
  field.readEntry();
  const std::string blankRow(80, ' ');
  const std::string glyphRow = std::string(38, ' ') + "\u2591" + std::string(41, ' ');
  // The first update sends all 25 rows; then only row 1, once per phase.
  ASSERT_EQ(page.sent.size(), 3u);
  EXPECT_EQ(page.sent[0].substr(0, 1 + glyphRow.size() + 1), "A" + glyphRow + "\n");
  EXPECT_EQ(page.sent[1], "A" + blankRow + "\n");
  EXPECT_EQ(page.sent[2], "A" + glyphRow + "\n");
}

TEST_F(BrowserKeyboardTest, TheErrorReportsKeyComesAfterThePauseAndKeysTypedAheadDoNotCount) {
  page.at(1100, "a");  // during the pause: discarded
  page.at(1600, "b");
  keyboard.awaitKeyBeforeEnd();
  EXPECT_EQ(page.now(), 1600);
  page.at(1700, "c");
  EXPECT_EQ(keyboard.poll(101).key, "c");  // b was the report's key
}

TEST_F(BrowserKeyboardTest, ARestartTakesTheNextKeyAndNoKeyTypedBefore) {
  keyboard.typed("q");
  page.at(5000, "x");
  page.at(5001, "1");
  keyboard.awaitRestartKey();
  EXPECT_EQ(page.now(), 5000);
  EXPECT_EQ(keyboard.poll(101).key, "1");
}

TEST(ScreenView, TheFirstUpdateSendsEveryRowThenOnlyTheRowsThatChanged) {
  TextScreen screen;
  ScreenView view;
  std::string message;
  view.update(screen, message);
  EXPECT_EQ(message.size(), 25u * 82);
  EXPECT_EQ(message.substr(0, 82), "A" + std::string(80, ' ') + "\n");
  EXPECT_EQ(message.substr(24 * 82, 1), "Y");

  message.clear();
  view.update(screen, message);
  EXPECT_EQ(message, "");  // nothing changed

  screen.locate(3, 1);
  screen.printText("x\xb0");
  screen.locate(25, 80);
  screen.writeChar(1);
  view.update(screen, message);
  EXPECT_EQ(message, "Cx\u2591" + std::string(78, ' ') + "\nY" + std::string(79, ' ') + "\u263a\n");

  message.clear();
  screen.locate(3, 1);
  screen.printText("x");  // the same character again: the page shows it already
  view.update(screen, message);
  EXPECT_EQ(message, "");

  view.invalidate();
  view.update(screen, message);
  EXPECT_EQ(message.size(), 25u * 82 + 2 + 2);
}

}  // namespace
}  // namespace skaldor::web
