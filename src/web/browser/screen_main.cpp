// The screen program in a web page: the calculator on the in-memory screen, shown in the page's
// grid and fed by its keys. A run ends as on the terminal (a frequency of 0 or less, Q, an error
// report and its key); the last screen then stays with a line under it, and a key starts a new
// run.

#include <emscripten.h>

#include <exception>
#include <string>

#include "console/program_end.h"
#include "console/text_screen.h"
#include "flow/calculator.h"
#include "web/browser/browser_page.h"
#include "web/browser_keyboard.h"
#include "web/browser_keys.h"

namespace {

skaldor::web::BrowserKeyboard* keyboard = nullptr;

}  // namespace

// Called by the page for every keydown: 1 when the key is the program's (the page then keeps it
// from the browser), 0 when the browser keeps it.
extern "C" EMSCRIPTEN_KEEPALIVE int skaldor_key(const char* key, const char* code, int modifiers) {
  const skaldor::web::KeyPress press{key,
                                     code,
                                     (modifiers & 1) != 0,
                                     (modifiers & 2) != 0,
                                     (modifiers & 4) != 0,
                                     (modifiers & 8) != 0,
                                     (modifiers & 16) != 0};
  std::string pcKey = skaldor::web::pcKey(press);
  if (pcKey.empty()) return 0;
  if (keyboard != nullptr) keyboard->typed(std::move(pcKey));
  return 1;
}

// Called by the page with pasted text: typed in, key by key.
extern "C" EMSCRIPTEN_KEEPALIVE void skaldor_paste(const char* text) {
  if (keyboard == nullptr) return;
  for (std::string& key : skaldor::web::pastedKeys(text)) keyboard->typed(std::move(key));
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
