#include "platform/raw_mode.h"

#include <cerrno>

namespace skaldor {
namespace {

// A SIGCONT can interrupt tcsetattr; the change must still happen.
void setAttributes(int fd, const termios& settings) {
  while (::tcsetattr(fd, TCSANOW, &settings) != 0 && errno == EINTR) {
  }
}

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

}  // namespace

RawModeGuard::RawModeGuard(int fd) : fd_(fd) {
  active_ = ::tcgetattr(fd_, &saved_) == 0;
  enter();
}

RawModeGuard::~RawModeGuard() {
  restore();
}

void RawModeGuard::restore() {
  if (!active_ || !raw_) return;
  setAttributes(fd_, saved_);  // after a hangup this fails with EIO, and there is nothing to do
  raw_ = false;
}

void RawModeGuard::enter() {
  if (!active_) return;
  // TCSANOW, not TCSAFLUSH: keys typed before the program was ready are kept.
  setAttributes(fd_, rawFrom(saved_));
  raw_ = true;
}

}  // namespace skaldor
