#pragma once
// Everything the program does to its terminal, owned by main for the whole run: raw mode on the
// input, the screen mirrored on the output, and what signals ask for (resize, suspend, resume).
// Either end may be missing when it is not a terminal. The terminal is held from take() to
// release(), and those two alone change its modes: taking arms the crash restore, releasing
// disarms it, and the final frame is the last release. Whatever way the run ends, the terminal is
// left as it was found, with the last screen still visible.

#include <optional>
#include <string>

#include "console/text_screen.h"
#include "platform/fd_io.h"
#include "platform/raw_mode.h"
#include "platform/screen_renderer.h"
#include "platform/terminal_output.h"

namespace skaldor {

class TerminalSession {
 public:
  // `rawInput`: fd 0 is a terminal to read keys from in raw mode. `display`: fd 1 is a terminal
  // to mirror the screen on, with this character set.
  TerminalSession(TextScreen& screen, bool rawInput, std::optional<Charset> display);
  // A way out that skipped finish(): released without a final frame.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Acts on the signals that came: a resize or a resume redraws the whole screen on the next
  // refresh, a suspend releases the terminal, stops, and takes it again on resume. Returns the
  // signal that asks the program to end, or 0.
  int serviceSignals();

  // Draws what changed on the screen since the last refresh, in one write. A suspend asked for
  // while the terminal takes no more ends the wait, so that serviceSignals() can act on it.
  void refresh();

  // The final frame, then the terminal as it was found. Idempotent.
  void finish();

  // The errno of a failed write to the terminal, or 0: the screen did not reach it.
  int outputError() const { return output_ ? output_->error() : 0; }

 private:
  // What a release draws before the modes go back.
  enum class Frame {
    kNone,     // nothing: the way out skipped finish(), or the terminal is not reading
    kCurrent,  // the screen as it is now, left visible while the program is stopped
    kFinal,    // the final frame
  };

  // Raw mode on, the window measured, a full redraw due, the crash restore armed. False when a
  // termination came first: the terminal is not held then.
  bool take();
  // `frame`, the modes and settings back, the crash restore disarmed. Nothing when not held.
  void release(Frame frame, GiveWay giveWay);
  // The window measured again, and the crash restore armed for it (where the cursor goes below
  // the screen depends on the window's rows).
  void windowChanged();
  // Sends a frame the renderer has recorded as shown; when it does not all arrive, the
  // renderer can no longer know what the terminal shows and draws everything next time.
  void send(const std::string& bytes, GiveWay giveWay);

  TextScreen& screen_;
  std::optional<RawMode> raw_;
  std::optional<ScreenRenderer> renderer_;
  std::optional<TerminalOutput> output_;
  int windowRows_ = 24;
  bool held_ = false;  // between take() and release(): not while stopped, nor after the end
  std::string out_;    // reused between refreshes
};

}  // namespace skaldor
