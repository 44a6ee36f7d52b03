// The program's entry point: picks the back end from which of its ends are terminals, runs the
// calculator, and leaves the terminal as it found it whichever way the run ends.
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "console/program_end.h"
#include "console/text_screen.h"
#include "flow/calculator.h"
#include "platform/charset.h"
#include "platform/fd_io.h"
#include "platform/key_decoder.h"
#include "platform/output_failure.h"
#include "platform/screen_terminal.h"
#include "platform/signal_watch.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_session.h"

namespace {

using namespace skaldor;

constexpr int kInputFd = STDIN_FILENO;
constexpr int kOutputFd = STDOUT_FILENO;
constexpr int kErrorFd = STDERR_FILENO;

// Which ends of the program are a terminal. This alone chooses the back end.
enum class Ends {
  kNoTerminal,      // keys read as a stream of lines, the last screen written out as text
  kInputTerminal,   // the same: a screen that nobody sees is not drawn, nor the keys read raw
  kOutputTerminal,  // keys read as a stream of lines, the screen drawn on the terminal
  kTerminal,        // keys read raw and paced for the blinking field, the screen drawn
};

Ends endsOf(int inputFd, int outputFd) {
  const bool input = ::isatty(inputFd) == 1;
  const bool output = isScreenTerminal(outputFd);  // a dumb terminal counts as none
  if (input && output) return Ends::kTerminal;
  if (output) return Ends::kOutputTerminal;
  return input ? Ends::kInputTerminal : Ends::kNoTerminal;
}

bool readsTerminal(Ends ends) {
  return ends == Ends::kTerminal || ends == Ends::kInputTerminal;
}

bool drawsOnTerminal(Ends ends) {
  return ends == Ends::kTerminal || ends == Ends::kOutputTerminal;
}

// Only with both ends on the terminal is there a console to type on while watching the screen.
bool isInteractiveConsole(Ends ends) {
  return ends == Ends::kTerminal;
}

KeyDecoder::Source keySource(Ends ends) {
  return isInteractiveConsole(ends) ? KeyDecoder::Source::kTerminal : KeyDecoder::Source::kStream;
}

TerminalKeyboard::Pacing keyPacing(Ends ends) {
  return isInteractiveConsole(ends) ? TerminalKeyboard::Pacing::kSlices
                                    : TerminalKeyboard::Pacing::kWaitForKey;
}

}  // namespace

int main(int argc, char** argv) {
  // With arguments the program is the command line; without, the screen.
  if (argc > 1) return cli::runCommandLine(argc, argv);
  const bool localeSet = std::setlocale(LC_CTYPE, "") != nullptr;
  const Ends ends = endsOf(kInputFd, kOutputFd);

  SignalWatch signals;
  TextScreen screen;
  int endSignal = 0;
  std::string failure;
  int outputError = 0;
  int inputError = 0;
  {
    std::optional<Charset> display;
    if (drawsOnTerminal(ends)) display = terminalCharset(localeSet);
    TerminalSession session(screen, isInteractiveConsole(ends), display);
    TerminalKeyboard keyboard(session, {kInputFd, readsTerminal(ends)}, monotonicClock(),
                              keySource(ends), keyPacing(ends), isInteractiveConsole(ends));
    try {
      Calculator calculator(screen, keyboard);
      calculator.run();
    } catch (const ProgramEnd& end) {
      if (end.reason == EndReason::kSignal) endSignal = end.signal;
    } catch (const InputFailure& input) {
      inputError = input.error;
    } catch (const std::exception& error) {
      failure = error.what();
    } catch (...) {
      failure = "unknown exception";
    }
    session.finish();
    outputError = session.outputError();
  }
  if (!drawsOnTerminal(ends)) {
    const WriteResult written = writeAll(kOutputFd, screen.pipedText());
    if (written.end == WriteEnd::kFailed) outputError = written.error;
  }
  if (!failure.empty()) {
    writeAll(kErrorFd, "skaldor: internal error: " + failure + "\n");
    return 1;
  }
  // A termination that came while the output had no room ended that wait: it ends the program.
  if (endSignal == 0) endSignal = SignalWatch::termination();
  if (endSignal != 0) SignalWatch::reraise(endSignal);
  if (inputError != 0) {
    writeAll(kErrorFd,
             std::string("skaldor: cannot read the keys: ") + std::strerror(inputError) + "\n");
  }
  if (outputError != 0) return endForOutputFailure(outputError);
  return inputError != 0 ? 1 : 0;
}
