// The program's entry point: picks the back end from what standard input and output are, runs the
// calculator, and leaves the terminal as it found it whichever way the run ends.
#include <unistd.h>

#include <clocale>
#include <exception>
#include <optional>
#include <string>

#include "console/program_end.h"
#include "console/text_screen.h"
#include "flow/calculator.h"
#include "platform/charset.h"
#include "platform/fd_io.h"
#include "platform/signal_watch.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_session.h"

int main() {
  using namespace skaldor;
  const bool localeSet = std::setlocale(LC_CTYPE, "") != nullptr;
  const bool inputIsTerminal = ::isatty(STDIN_FILENO) == 1;
  const bool outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  // Keys are read raw and paced for the blink only when both ends are the terminal; otherwise
  // the input is read as a stream of lines and nothing blinks.
  const bool interactive = inputIsTerminal && outputIsTerminal;

  SignalWatch signals;
  TextScreen screen;
  int endSignal = 0;
  std::string failure;
  {
    std::optional<Charset> display;
    if (outputIsTerminal) display = terminalCharset(localeSet);
    TerminalSession session(screen, interactive, display);
    TerminalKeyboard keyboard(
        session, interactive ? KeyDecoder::Source::kTerminal : KeyDecoder::Source::kStream,
        interactive ? TerminalKeyboard::Pacing::kSlices : TerminalKeyboard::Pacing::kWaitForKey,
        interactive);
    try {
      Calculator calculator(screen, keyboard);
      calculator.run();
    } catch (const ProgramEnd& end) {
      if (end.reason == EndReason::kSignal) endSignal = end.signal;
    } catch (const std::exception& error) {
      failure = error.what();
    } catch (...) {
      failure = "unknown exception";
    }
    session.finish();
  }
  if (!outputIsTerminal) writeAll(STDOUT_FILENO, screen.pipedText());
  if (!failure.empty()) {
    writeAll(STDERR_FILENO, "skaldor: internal error: " + failure + "\n");
    return 1;
  }
  if (endSignal != 0) SignalWatch::reraise(endSignal);
  return 0;
}
