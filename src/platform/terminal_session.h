#pragma once
// Everything the program does to its terminal, owned by main for the whole run: raw mode on the
// input, the screen mirrored on the output, and what signals ask for (resize, suspend, resume).
// Either end may be missing when it is not a terminal. Whatever way the run ends, destruction
// (or finish()) leaves the terminal as it was found, with the last screen still visible.

#include <memory>
#include <optional>
#include <string>

#include "console/text_screen.h"
#include "platform/raw_mode.h"
#include "platform/screen_renderer.h"
#include "platform/terminal_output.h"

namespace skaldor {

class TerminalSession {
 public:
  // `rawInput`: fd 0 is a terminal to read keys from in raw mode. `display`: fd 1 is a terminal
  // to mirror the screen on, with this character set.
  TerminalSession(TextScreen& screen, bool rawInput, std::optional<Charset> display);
  // A way out that skipped finish(): the modes and settings back, without a final frame.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  bool hasDisplay() const { return renderer_.has_value(); }

  // Acts on the signals that came: a resize or a resume redraws the whole screen on the next
  // refresh, a suspend restores the terminal, stops, and takes it back on resume. Returns the
  // signal that asks the program to end, or 0.
  int serviceSignals();

  // Draws what changed on the screen since the last refresh, in one write.
  void refresh();

  // The final frame, then the terminal as it was found. Idempotent.
  void finish();

  // The errno of a failed write to the terminal, or 0: the screen did not reach it.
  int outputError() const { return output_ ? output_->error() : 0; }

 private:
  // Modes set, window measured, a full redraw due. False when a termination came first.
  bool takeTerminal();
  void releaseTerminal();  // modes back, without drawing
  void measureWindow();
  void armCrashRestore();
  // Sends a frame the renderer has recorded as shown; when it does not all arrive, the
  // renderer can no longer know what the terminal shows and draws everything next time.
  void send(const std::string& bytes);

  TextScreen& screen_;
  std::optional<RawModeGuard> raw_;
  std::optional<ScreenRenderer> renderer_;
  std::optional<TerminalOutput> output_;
  int windowRows_ = 24;
  bool released_ = false;  // stopped, or ended while stopped: the terminal is the shell's
  bool finished_ = false;
  std::string out_;  // reused between refreshes
};

}  // namespace skaldor
