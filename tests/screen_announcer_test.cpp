// What a screen reader is told of the calculator's screen as a session goes on: the news when the
// program waits somewhere new, nothing while it waits where it waited (typing, the blink).
#include "web/screen_announcer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/text_screen.h"
#include "flow/calculator.h"
#include "web/browser_keyboard.h"
#include "web/page.h"

namespace skaldor::web {
namespace {

// A page whose keys come one per sleep, each after 1 ms, and that hears what is announced. Once
// the keys are out, the glyph blinks a few times and the session ends.
class ListeningPage final : public Page {
 public:
  explicit ListeningPage(std::string keys) : keys_(std::move(keys)) {}
  void connect(BrowserKeyboard& keyboard) { keyboard_ = &keyboard; }

  double now() override { return now_; }
  void show(TextScreen& screen) override {
    if (std::string news = announcer.update(screen); !news.empty()) heard.push_back(news);
  }
  void sleepUntil(std::optional<double> deadline) override {
    now_ += 1;
    if (next_ < keys_.size()) {
      keyboard_->typed(std::string(1, keys_[next_++]));
    } else if (deadline && ++blinks_ < 10) {
      now_ = *deadline;  // a few phases of the glyph's blink, then the session is over
    } else {
      throw std::runtime_error("no more keys");
    }
  }

  ScreenAnnouncer announcer;
  std::vector<std::string> heard;

 private:
  std::string keys_;
  std::size_t next_ = 0;
  int blinks_ = 0;
  double now_ = 0;
  BrowserKeyboard* keyboard_ = nullptr;
};

std::vector<std::string> heardFor(const std::string& keys) {
  ListeningPage page(keys);
  TextScreen screen;
  BrowserKeyboard keyboard(page, screen);
  page.connect(keyboard);
  try {
    Calculator calculator(screen, keyboard);
    calculator.run();
  } catch (const std::exception&) {
    // out of keys (the runtime error), or the program's end
  }
  return page.heard;
}

TEST(ScreenAnnouncer, EachNewPromptIsToldWithWhatChangedSinceTheLast) {
  const std::vector<std::string> heard = heardFor("146\r25\r0.3\r50\r3\r2\r20\r0\r1\rs\ra\r");
  ASSERT_GE(heard.size(), 12u);
  EXPECT_EQ(heard[0],
            "SKALDOR - v. 3.041 - 1/9/94 by: skaldor contributors\n"
            "Frequency (MHz., else Quit) =\n");
  EXPECT_EQ(heard[1],
            "Frequency (MHz., else Quit) = 146\n"
            "No. System Parameter Spec. Gain/Loss (dB.)\n"
            "1 Xmtr #1: Power Out (W.)\n");
  EXPECT_EQ(heard[2], "1 Xmtr #1: Power Out (W.) 25 14.0\n2 Rcvr #2: Sensitivity (uV.)\n");
  // The last answer, the results and the alter prompt, whose field is on the row below it.
  EXPECT_EQ(heard[11].substr(0, heard[11].find('\n')), "10 Surface (M/A/F) (dB.) A -3.0");
  EXPECT_NE(heard[11].find("Range (mi.) = 19.1 System Gain (dB.) = 67.6\n"), std::string::npos);
  EXPECT_EQ(heard.size(), 12u);  // typing and blinking at the alter prompt tell nothing new
}

TEST(ScreenAnnouncer, TypingAndBlinkingAtOneFieldTellNothing) {
  // Keys typed at the frequency prompt, with time for the glyph to blink between them.
  const std::vector<std::string> heard = heardFor("1234567");
  EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace skaldor::web
