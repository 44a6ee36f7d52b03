#include "platform/terminal_session.h"

#include <unistd.h>

#include <cstdlib>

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
  take();
}

TerminalSession::~TerminalSession() {
  release(Frame::kNone, GiveWay::kToTermination);
}

bool TerminalSession::take() {
  if (raw_ && !raw_->enter()) return false;
  held_ = true;
  windowChanged();
  return true;
}

void TerminalSession::windowChanged() {
  if (renderer_) {
    const WindowSize size = windowSizeOf(kOutputFd);
    windowRows_ = size.rows;
    renderer_->setWindowSize(size.rows, size.columns);
    renderer_->invalidate();  // terminals reflow differently: always redraw everything
  }
  const std::string release = renderer_ ? ScreenRenderer::releaseSequence(windowRows_) : "";
  const termios* settings = raw_ && raw_->active() ? &raw_->saved() : nullptr;
  SignalWatch::setCrashRestore(renderer_ ? output_->fd() : -1, release, kInputFd, settings);
}

void TerminalSession::release(Frame frame, GiveWay giveWay) {
  if (!held_) return;
  held_ = false;
  if (renderer_) {
    out_.clear();
    if (frame == Frame::kFinal) {
      renderer_->finish(screen_, out_);
    } else {
      if (frame == Frame::kCurrent) renderer_->update(screen_, screen_.takeBeeps(), out_);
      out_ += ScreenRenderer::releaseSequence(windowRows_);
    }
    send(out_, giveWay);
  }
  if (raw_) raw_->restore();
  SignalWatch::setCrashRestore(-1, {}, -1, nullptr);
}

void TerminalSession::send(const std::string& bytes, GiveWay giveWay) {
  if (bytes.empty()) return;
  if (output_->send(bytes, giveWay) != WriteEnd::kAll) renderer_->invalidate();
}

int TerminalSession::serviceSignals() {
  const SignalEvents events = SignalWatch::take();
  if (events.terminate != 0) return events.terminate;
  if (events.suspend) {
    // The screen as it is now stays visible while stopped. A terminal that took no more before
    // is not waited for: only its settings come back, and what it takes at once of the modes.
    // Another Ctrl+Z, or a termination, ends a wait for room.
    if (renderer_ && output_->blocked()) {
      release(Frame::kNone, GiveWay::kAtOnce);
    } else {
      release(Frame::kCurrent, GiveWay::kToTerminationOrStop);
    }
    if (const int signal = SignalWatch::termination(); signal != 0) return signal;
    SignalWatch::stopSelf();
    // Resumed, or never stopped (an orphaned process group). A termination that came while
    // stopped (kill %1 sends SIGTERM, then SIGCONT) ends the program before the terminal is
    // touched: from the background that would stop it again.
    SignalWatch::deliverPending();
    if (const int signal = SignalWatch::termination(); signal != 0) return signal;
    // The shell may have changed the settings meanwhile: those are the ones to restore now.
    if (raw_) raw_->takeCurrentSettings();
    if (!take()) return SignalWatch::termination();
    SignalWatch::take();  // the SIGCONT of this resume, and a Ctrl+Z repeated, are handled
    return 0;
  }
  if (events.continued) {
    // Stopped and continued by someone else (SIGSTOP): the shell may have reset the terminal.
    if (raw_) raw_->takeCurrentSettings();
    if (!take()) return SignalWatch::termination();
  }
  if (events.resized && held_) windowChanged();
  return 0;
}

void TerminalSession::refresh() {
  if (!renderer_ || !held_) return;
  out_.clear();
  renderer_->update(screen_, screen_.takeBeeps(), out_);
  send(out_, GiveWay::kToTerminationOrStop);
}

void TerminalSession::finish() {
  release(Frame::kFinal, GiveWay::kToTermination);
}

}  // namespace skaldor
