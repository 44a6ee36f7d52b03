// The screen program in a web page: the calculator on the in-memory screen, shown in the page's
// grid and fed by its keys. A run ends as on the terminal (a frequency of 0 or less, Q, an error
// report and its key); the last screen then stays with a line under it, and a key starts a new
// run.

#include <emscripten.h>

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "console/program_end.h"
#include "console/text_screen.h"
#include "flow/calculator.h"
#include "web/browser/browser_page.h"
#include "web/browser_keyboard.h"
#include "web/browser_keys.h"
#include "web/text_list.h"

namespace {

skaldor::web::BrowserKeyboard* keyboard = nullptr;

std::vector<std::string_view> textsAt(const char* bytes, int size) {
  return skaldor::web::readTextList(std::string_view(bytes, static_cast<std::size_t>(size)));
}

}  // namespace

// Called by the page for every keydown with the texts of its key and its code and the modifier
// bits: 1 when the key is the program's (the page then keeps it from the browser), 0 when the
// browser keeps it. The key is typed only when `deliver` is not 0, so that the page can ask first
// and type the key later, behind a paste. The page calls the export itself, never through ccall:
// while the program sleeps, ccall answers with a promise.
extern "C" EMSCRIPTEN_KEEPALIVE int skaldor_key(const char* texts, int size, int modifiers,
                                                int deliver) {
  const std::vector<std::string_view> parts = textsAt(texts, size);
  if (parts.size() != 2) return 0;
  std::string pcKey = skaldor::web::pcKey(skaldor::web::keyPressOf(parts[0], parts[1], modifiers));
  if (pcKey.empty()) return 0;
  if (deliver != 0 && keyboard != nullptr) keyboard->typed(std::move(pcKey));
  return 1;
}

// Called by the page with a piece of pasted text: typed in, key by key. The page hands a long
// paste over piece by piece, as the program reads it.
extern "C" EMSCRIPTEN_KEEPALIVE void skaldor_paste(const char* texts, int size) {
  if (keyboard == nullptr) return;
  for (const std::string_view text : textsAt(texts, size)) {
    for (std::string& key : skaldor::web::pastedKeys(text)) keyboard->typed(std::move(key));
  }
}

int main() {
  using namespace skaldor;
  web::BrowserPage page;
  TextScreen screen;
  web::BrowserKeyboard browserKeyboard(page, screen);
  keyboard = &browserKeyboard;
  for (;;) {
    try {
      Calculator calculator(screen, browserKeyboard);
      calculator.run();
    } catch (const ProgramEnd&) {
      // Every end of a run comes here; the page has no terminal to give back.
    } catch (const std::exception& error) {
      page.show(screen);
      page.failed(std::string("internal error: ") + error.what());
      return 1;
    }
    page.show(screen);
    page.runEnded();
    browserKeyboard.awaitRestartKey();
    screen = TextScreen();
    page.runStarted();
  }
}
