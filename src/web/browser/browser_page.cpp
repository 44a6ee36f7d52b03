/*
 * Carries the program's screen, beeps and run state to the page's script, and its clock and waits
 * back. Text crosses as a pointer and a byte length, and the script copies it into its own string
 * before the call returns, so message_ can be reused at once. Only the sleep suspends the program.
 */
#include "web/browser/browser_page.h"

#include <emscripten.h>

#include "web/page_protocol.h"

// The page's script defines window.skaldorPage (web/screen.js).

// clang-format off
EM_JS(void, pageShowRows, (const char* text, int length), {
  skaldorPage.showRows(UTF8ToString(text, length));
});

EM_JS(void, pageAnnounce, (const char* text, int length), {
  skaldorPage.announce(UTF8ToString(text, length));
});

EM_JS(void, pageBeep, (int count), {
  skaldorPage.beep(count);
});

EM_JS(void, pageRunState, (int state, const char* text, int length), {
  skaldorPage.runState(state, UTF8ToString(text, length));
});

// The C++ caller resumes when the awaited promise settles; until then browser events run, and
// their handlers can queue keys.
EM_ASYNC_JS(void, pageSleepUntil, (double deadline), {
  await skaldorPage.sleepUntil(deadline);
});
// clang-format on

namespace skaldor::web {
namespace {

void tellRunState(RunState state, std::string_view text) {
  // The length bounds the read, since a string_view need not end in a null character.
  pageRunState(static_cast<int>(state), text.data(), static_cast<int>(text.size()));
}

}  // namespace

double BrowserPage::now() {
  return emscripten_get_now();
}

void BrowserPage::show(TextScreen& screen) {
  message_.clear();
  view_.update(screen, message_);
  if (!message_.empty()) pageShowRows(message_.data(), static_cast<int>(message_.size()));
  if (const std::string news = announcer_.update(screen); !news.empty()) {
    pageAnnounce(news.data(), static_cast<int>(news.size()));
  }
  if (const int beeps = screen.takeBeeps(); beeps > 0) pageBeep(beeps);
}

void BrowserPage::sleepUntil(std::optional<double> deadline) {
  pageSleepUntil(deadline.value_or(-1));  // a negative deadline is none
}

void BrowserPage::runEnded() {
  tellRunState(RunState::kEnded, "");
}

void BrowserPage::runStarted() {
  // The view and the announcer outlive a run while its screen is replaced, so both are reset
  // before the next show.
  view_.invalidate();
  announcer_.restart();
  tellRunState(RunState::kRunning, "");
}

void BrowserPage::failed(std::string_view what) {
  tellRunState(RunState::kFailed, what);
}

}  // namespace skaldor::web
