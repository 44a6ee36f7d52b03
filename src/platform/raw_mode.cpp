#include "platform/raw_mode.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/signal_watch.h"

namespace skaldor {
namespace {

termios rawFrom(termios settings) {
  // ICRNL off so Enter is CR, IXON off so Ctrl+S and Ctrl+Q are keys; ISIG stays on.
  settings.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | BRKINT | INPCK | ISTRIP | PARMRK);
  settings.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
  // Ctrl+C must not empty the input queue: a read that poll() has just promised data to would
  // then wait, with the signal held until the wait ends.
  settings.c_lflag |= NOFLSH;
  settings.c_cflag = (settings.c_cflag & ~CSIZE) | CS8;
  settings.c_cc[VMIN] = 1;  // the program waits in poll(), so reads never return empty
  settings.c_cc[VTIME] = 0;
  return settings;
}

bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc) &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// True when another process group has the terminal in the foreground.
bool inBackground(int fd) {
  const pid_t foreground = ::tcgetpgrp(fd);
  return foreground > 0 && foreground != ::getpgrp();
}

}  // namespace

RawMode::RawMode(int fd) : fd_(fd) {
  active_ = ::tcgetattr(fd_, &saved_) == 0;
}

void RawMode::restore() {
  if (!active_ || !raw_) return;
  raw_ = false;
  if (inBackground(fd_)) return;
  // After a hangup this fails with EIO, and there is nothing to do. A signal (SIGCONT) can
  // interrupt it; the change must still happen.
  while (::tcsetattr(fd_, TCSANOW, &saved_) != 0 && errno == EINTR) {
  }
}

bool RawMode::enter() {
  if (!active_) return true;
  const termios raw = rawFrom(saved_);
  const SignalWatch::LetThrough signals;
  // TCSANOW, not TCSAFLUSH: keys typed before the program was ready are kept.
  while (::tcsetattr(fd_, TCSANOW, &raw) != 0) {
    if (errno != EINTR) return true;  // the terminal is gone: nothing to set
    if (SignalWatch::termination() != 0) return false;
  }
  raw_ = true;
  if (::tcgetattr(fd_, &rawSettings_) != 0) rawSettings_ = raw;
  return true;
}

void RawMode::takeCurrentSettings() {
  termios current{};
  if (!active_ || ::tcgetattr(fd_, &current) != 0) return;
  if (raw_ && sameSettings(current, rawSettings_)) return;
  saved_ = current;
}

}  // namespace skaldor
