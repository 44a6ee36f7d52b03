#pragma once
// The terminal's raw mode: the settings it was found with, and the mode the program reads keys in.
// TerminalSession alone switches between them, when it takes and releases the terminal.

#include <termios.h>

namespace skaldor {

// Saves the terminal's settings and switches it to the mode the program reads keys in: no echo,
// no line editing, no flow control, Enter as CR; the signal keys (Ctrl+C, Ctrl+\, Ctrl+Z) kept.
class RawMode {
 public:
  // Saves the settings; raw mode starts with enter().
  explicit RawMode(int fd);
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  // False when the settings could not be read (not a terminal): then nothing is changed.
  bool active() const { return active_; }
  const termios& saved() const { return saved_; }

  // Raw mode on. From the background this stops the process (SIGTTOU) until it is brought to
  // the foreground; the watched signals are let through meanwhile, so that a termination still
  // ends it. False when a termination came before raw mode was on.
  bool enter();
  // The saved settings back, as for a suspend or at the end. Nothing when the program runs in
  // the background: the shell has taken the terminal, with its own settings.
  void restore();
  // After a resume: the terminal's settings as they are now become the ones to restore (the
  // user may have changed them meanwhile), unless they are still this program's raw mode.
  void takeCurrentSettings();

 private:
  int fd_;
  bool active_ = false;
  bool raw_ = false;
  termios saved_{};
  termios rawSettings_{};  // as the terminal reported them once raw mode was on
};

}  // namespace skaldor
