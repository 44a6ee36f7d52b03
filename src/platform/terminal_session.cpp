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
  if (display) renderer_.emplace(*display, paletteFromEnvironment());
  takeTerminal();
}

TerminalSession::~TerminalSession() {
  if (!finished_) releaseTerminal();
  SignalWatch::setCrashRestore(-1, {}, -1, nullptr);
}

void TerminalSession::takeTerminal() {
  if (renderer_) {
    const WindowSize size = windowSizeOf(kOutputFd);
    windowRows_ = size.rows;
    renderer_->setWindowSize(size.rows, size.columns);
    renderer_->invalidate();
  }
  armCrashRestore();
}

void TerminalSession::armCrashRestore() {
  const std::string release = renderer_ ? ScreenRenderer::releaseSequence(windowRows_) : "";
  const termios* settings = raw_ && raw_->active() ? &raw_->saved() : nullptr;
  SignalWatch::setCrashRestore(renderer_ ? kOutputFd : -1, release, kInputFd, settings);
}

void TerminalSession::releaseTerminal() {
  if (renderer_) send(ScreenRenderer::releaseSequence(windowRows_));
  if (raw_) raw_->restore();
}

void TerminalSession::send(const std::string& bytes) {
  if (!bytes.empty()) writeAll(kOutputFd, bytes);
}

int TerminalSession::serviceSignals() {
  const SignalEvents events = SignalWatch::take();
  if (events.terminate != 0) return events.terminate;
  if (events.suspend) {
    refresh();  // the screen as it is now stays visible while stopped
    releaseTerminal();
    SignalWatch::stopSelf();
    // Resumed, or never stopped (an orphaned process group): take the terminal back either way.
    if (raw_) raw_->enter();
    takeTerminal();
    SignalWatch::take();  // the SIGCONT of this resume is handled already
    return 0;
  }
  if (events.continued) {
    // Stopped and continued by someone else (SIGSTOP): the shell may have reset the terminal.
    if (raw_) raw_->enter();
    takeTerminal();
  }
  if (events.resized && renderer_) {
    const WindowSize size = windowSizeOf(kOutputFd);
    windowRows_ = size.rows;
    renderer_->setWindowSize(size.rows, size.columns);
    renderer_->invalidate();  // terminals reflow differently: always redraw everything
    armCrashRestore();
  }
  return 0;
}

void TerminalSession::refresh() {
  if (!renderer_) return;
  out_.clear();
  renderer_->update(screen_, screen_.takeBeeps(), out_);
  send(out_);
}

void TerminalSession::finish() {
  if (finished_) return;
  finished_ = true;
  if (renderer_) {
    out_.clear();
    renderer_->finish(screen_, out_);
    send(out_);
  }
  if (raw_) raw_->restore();
  SignalWatch::setCrashRestore(-1, {}, -1, nullptr);
}

}  // namespace skaldor
