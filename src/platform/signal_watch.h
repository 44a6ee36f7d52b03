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
  int terminate = 0;       // the first signal that came whose default action ends the process
  bool resized = false;    // SIGWINCH
  bool continued = false;  // SIGCONT: the terminal may have been reset meanwhile
  bool suspend = false;    // SIGTSTP (Ctrl+Z)
};

class SignalWatch {
 public:
  // Installs the handlers: every signal whose default action ends the process is recorded as a
  // termination (the crash signals restore and die at once). Signals that the caller left
  // ignored (nohup, a background job) stay ignored.
  SignalWatch();
  // The previous handlers and signal mask back.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // What arrived since the last call.
  static SignalEvents take();
  // The termination recorded so far, or 0; it stays recorded once it came.
  static int termination();
  // True when a suspend (SIGTSTP) came that take() has not yet handed out.
  static bool stopAsked();
  // True when anything came that take() has not yet handed out, or a termination.
  static bool anyRecorded();
  // Lets any watched signal that is pending be handled now, without waiting.
  static void deliverPending();
  // True when a watched signal waits to be handled.
  static bool anyPending();
  // True when `signal` is handled here (it was not left ignored by the caller).
  static bool watches(int signal);
  // The mask for ppoll(): the watched signals let through. Null (the mask as it is) when no
  // SignalWatch is installed.
  static const sigset_t* waitMask();

  // Lets the watched signals through for as long as it lives: for a call that may stop the
  // process (SIGTTOU), so that a termination that comes meanwhile is heard.
  class LetThrough {
   public:
    LetThrough();
    ~LetThrough();
    LetThrough(const LetThrough&) = delete;
    LetThrough& operator=(const LetThrough&) = delete;

   private:
    sigset_t previous_;
  };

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
