#pragma once
// The signals the program reacts to. Handlers only record what arrived (or, for a crash, restore
// the terminal in an async-signal-safe way and die); the main loop acts on the record. The
// recorded signals are blocked except while the program waits in ppoll() with waitMask(), so none
// can slip in between a check and the wait.

#include <termios.h>
#include <csignal>

#include <string_view>

namespace skaldor {

struct SignalEvents {
  int terminate = 0;       // SIGINT, SIGTERM, SIGHUP or SIGQUIT: the first that came
  bool resized = false;    // SIGWINCH
  bool continued = false;  // SIGCONT: the terminal may have been reset meanwhile
  bool suspend = false;    // SIGTSTP (Ctrl+Z)
};

class SignalWatch {
 public:
  // Installs the handlers. Termination and suspend signals that the caller left ignored (nohup,
  // a background job) stay ignored.
  SignalWatch();
  // The previous handlers and signal mask back.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // What arrived since the last call.
  static SignalEvents take();
  // The mask for ppoll(): the watched signals let through.
  static const sigset_t* waitMask();

  // What a crash signal restores before the process dies: `bytes` written to `outFd`, and the
  // terminal settings of `ttyFd` (when `settings` is given). Copied into static storage.
  static void setCrashRestore(int outFd, std::string_view bytes, int ttyFd,
                              const termios* settings);

  // Stops the process as Ctrl+Z would have, until it is continued. The terminal must already
  // be restored. Returns at once when the process group may not stop (it is orphaned).
  static void stopSelf();

  // Ends the process by `signal` with its default action, so a caller sees how it ended.
  [[noreturn]] static void reraise(int signal);
};

}  // namespace skaldor
