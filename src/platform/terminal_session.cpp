#include "platform/terminal_session.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/fd_io.h"
#include "platform/signal_watch.h"

namespace skaldor {
namespace {
constexpr int kInputFd = STDIN_FILENO;
constexpr int kOutputFd = STDOUT_FILENO;

// The NO_COLOR convention: set and not empty, it asks for the terminal's own colours.
Palette paletteFromEnvironment() {
  const char* noColor = std::getenv("NO_COLOR");
  return noColor != nullptr && *noColor != '\0' ? Palette::kTerminalDefault
                                                : Palette::kLightGreyOnBlack;
}
}  // namespace

TerminalSession::TerminalSession(TextScreen& screen, bool rawInput, std::optional<Charset> display)
    : screen_(screen) {
  if (rawInput) raw_.emplace(kInputFd);
  if (display) {
    renderer_.emplace(*display, paletteFromEnvironment());
    output_.emplace(kOutputFd);
  }
  takeTerminal();
}

TerminalSession::~TerminalSession() {
  if (!finished_) releaseTerminal();
  SignalWatch::setCrashRestore(-1, {}, -1, nullptr);
}

bool TerminalSession::takeTerminal() {
  if (raw_ && !raw_->enter()) {
    released_ = true;  // it never had the terminal: nothing to draw or restore
    return false;
  }
  released_ = false;
  if (renderer_) {
    measureWindow();
    renderer_->invalidate();
  }
  armCrashRestore();
  return true;
}

void TerminalSession::measureWindow() {
  const WindowSize size = windowSizeOf(kOutputFd);
  windowRows_ = size.rows;
  renderer_->setWindowSize(size.rows, size.columns);
}

void TerminalSession::armCrashRestore() {
  const std::string release = renderer_ ? ScreenRenderer::releaseSequence(windowRows_) : "";
  const termios* settings = raw_ && raw_->active() ? &raw_->saved() : nullptr;
  SignalWatch::setCrashRestore(renderer_ ? output_->fd() : -1, release, kInputFd, settings);
}

void TerminalSession::releaseTerminal() {
  if (released_) return;
  released_ = true;
  if (renderer_)
    output_->send(ScreenRenderer::releaseSequence(windowRows_), GiveWay::kToTermination);
  if (raw_) raw_->restore();
}

void TerminalSession::send(const std::string& bytes) {
  if (bytes.empty()) return;
  if (output_->send(bytes, GiveWay::kToTermination) != WriteEnd::kAll) renderer_->invalidate();
}

int TerminalSession::serviceSignals() {
  const SignalEvents events = SignalWatch::take();
  if (events.terminate != 0) return events.terminate;
  if (events.suspend) {
    refresh();  // the screen as it is now stays visible while stopped
    releaseTerminal();
    SignalWatch::setCrashRestore(-1, {}, -1, nullptr);  // the terminal is the shell's meanwhile
    SignalWatch::stopSelf();
    // Resumed, or never stopped (an orphaned process group). A termination that came while
    // stopped (kill %1 sends SIGTERM, then SIGCONT) ends the program before the terminal is
    // touched: from the background that would stop it again.
    SignalWatch::deliverPending();
    if (const int signal = SignalWatch::termination(); signal != 0) return signal;
    // The shell may have changed the settings meanwhile: those are the ones to restore now.
    if (raw_) raw_->takeCurrentSettings();
    if (!takeTerminal()) return SignalWatch::termination();
    SignalWatch::take();  // the SIGCONT of this resume is handled already
    return 0;
  }
  if (events.continued) {
    // Stopped and continued by someone else (SIGSTOP): the shell may have reset the terminal.
    if (raw_) raw_->takeCurrentSettings();
    if (!takeTerminal()) return SignalWatch::termination();
  }
  if (events.resized && renderer_) {
    measureWindow();
    renderer_->invalidate();  // terminals reflow differently: always redraw everything
    armCrashRestore();
  }
  return 0;
}

void TerminalSession::refresh() {
  if (!renderer_ || released_) return;
  out_.clear();
  renderer_->update(screen_, screen_.takeBeeps(), out_);
  send(out_);
}

void TerminalSession::finish() {
  if (finished_) return;
  finished_ = true;
  if (renderer_ && !released_) {
    out_.clear();
    renderer_->finish(screen_, out_);
    send(out_);
  }
  if (raw_ && !released_) raw_->restore();
  SignalWatch::setCrashRestore(-1, {}, -1, nullptr);
}

}  // namespace skaldor
