#pragma once
// The terminal's raw mode, entered in one place and undone on every way out.

#include <termios.h>

namespace skaldor {

// Saves the terminal's settings and switches it to the mode the program reads keys in: no echo,
// no line editing, no flow control, Enter as CR; the signal keys (Ctrl+C, Ctrl+\, Ctrl+Z) kept.
// The exact saved settings come back on destruction.
class RawModeGuard {
 public:
  explicit RawModeGuard(int fd);
  ~RawModeGuard();
  RawModeGuard(const RawModeGuard&) = delete;
  RawModeGuard& operator=(const RawModeGuard&) = delete;

  // False when the settings could not be read (not a terminal): then nothing is changed.
  bool active() const { return active_; }
  const termios& saved() const { return saved_; }

  void restore();  // the saved settings, as for a suspend
  void enter();    // raw mode again, as after a resume

 private:
  int fd_;
  bool active_ = false;
  bool raw_ = false;
  termios saved_{};
};

}  // namespace skaldor
