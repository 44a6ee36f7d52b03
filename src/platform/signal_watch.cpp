#include "platform/signal_watch.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace skaldor {
namespace {

// Every signal whose default action ends the process and that the program does not cause by a
// fault of its own: recorded, so that the program unwinds and restores the terminal. The
// real-time signals (SIGRTMIN to SIGRTMAX) end it too and are added where they are installed.
constexpr std::array kTerminationSignals = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT,   SIGUSR1,
                                            SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,   SIGXCPU,
                                            SIGXFSZ, SIGPIPE, SIGIO,     SIGSTKFLT, SIGPWR};
// The faults: the program cannot go on, so the handler restores what it can and dies at once.
constexpr std::array kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

volatile sig_atomic_t gTerminate = 0;
volatile sig_atomic_t gResized = 0;
volatile sig_atomic_t gContinued = 0;
volatile sig_atomic_t gSuspend = 0;

// What the crash handler restores; written only while the crash signals are blocked.
struct CrashRestore {
  int outFd = -1;
  std::array<char, 64> bytes{};
  std::size_t length = 0;
  int ttyFd = -1;
  bool haveSettings = false;
  termios settings{};
};
CrashRestore gCrash;

bool gInstalled = false;
sigset_t gBlocked;       // the watched signals
sigset_t gWaitMask;      // the mask while waiting: the caller's, with the watched ones let through
sigset_t gPreviousMask;  // the caller's mask
struct Previous {
  int signal;
  struct sigaction action;
};
std::array<Previous, NSIG> gPrevious{};
std::size_t gPreviousCount = 0;

void onTermination(int signal) {
  if (gTerminate == 0) gTerminate = signal;
}
void onResize(int) {
  gResized = 1;
}
void onContinue(int) {
  gContinued = 1;
}
void onSuspend(int) {
  gSuspend = 1;
}

// Only async-signal-safe calls: write, tcsetattr, raise. Every signal is blocked meanwhile,
// SIGTTOU included, so the settings come back even from the background.
void onCrash(int signal) {
  if (gCrash.outFd >= 0 && gCrash.length > 0) {
    [[maybe_unused]] ssize_t ignored = ::write(gCrash.outFd, gCrash.bytes.data(), gCrash.length);
  }
  if (gCrash.haveSettings) ::tcsetattr(gCrash.ttyFd, TCSANOW, &gCrash.settings);
  // SA_RESETHAND has put the default action back; SA_NODEFER lets it act now.
  ::raise(signal);
}

bool isIgnored(int signal) {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

void install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;  // no SA_RESTART: a signal must wake the wait
  sigfillset(&action.sa_mask);
  Previous& previous = gPrevious[gPreviousCount++];
  previous.signal = signal;
  ::sigaction(signal, &action, &previous.action);
}

// Watches `signal` with `handler` unless the caller left it ignored.
void watch(int signal, void (*handler)(int)) {
  if (isIgnored(signal)) return;
  install(signal, handler, 0);
  sigaddset(&gBlocked, signal);
}

}  // namespace

SignalWatch::SignalWatch() {
  sigemptyset(&gBlocked);
  for (int signal : kTerminationSignals) watch(signal, onTermination);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) watch(signal, onTermination);
  install(SIGWINCH, onResize, 0);
  sigaddset(&gBlocked, SIGWINCH);
  install(SIGCONT, onContinue, 0);
  sigaddset(&gBlocked, SIGCONT);
  watch(SIGTSTP, onSuspend);
  for (int signal : kCrashSignals) install(signal, onCrash, SA_RESETHAND | SA_NODEFER);

  ::sigprocmask(SIG_BLOCK, &gBlocked, &gPreviousMask);
  gWaitMask = gPreviousMask;
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&gBlocked, signal) == 1) sigdelset(&gWaitMask, signal);
  }
  gInstalled = true;
}

SignalWatch::~SignalWatch() {
  for (std::size_t i = gPreviousCount; i-- > 0;) {
    ::sigaction(gPrevious[i].signal, &gPrevious[i].action, nullptr);
  }
  gPreviousCount = 0;
  ::sigprocmask(SIG_SETMASK, &gPreviousMask, nullptr);
  sigemptyset(&gBlocked);
  gInstalled = false;
}

SignalEvents SignalWatch::take() {
  SignalEvents events;
  events.terminate = gTerminate;
  events.resized = gResized != 0;
  events.continued = gContinued != 0;
  events.suspend = gSuspend != 0;
  gResized = 0;
  gContinued = 0;
  gSuspend = 0;
  // A termination stays recorded: once asked to end, the program ends.
  return events;
}

int SignalWatch::termination() {
  return gTerminate;
}

bool SignalWatch::stopAsked() {
  return gSuspend != 0;
}

bool SignalWatch::anyRecorded() {
  return gTerminate != 0 || gResized != 0 || gContinued != 0 || gSuspend != 0;
}

bool SignalWatch::anyPending() {
  sigset_t pending;
  sigemptyset(&pending);
  ::sigpending(&pending);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&pending, signal) == 1 && sigismember(&gBlocked, signal) == 1) return true;
  }
  return false;
}

void SignalWatch::deliverPending() {
  if (!anyPending()) return;
  const timespec now{};
  ::ppoll(nullptr, 0, &now, &gWaitMask);
}

bool SignalWatch::watches(int signal) {
  return sigismember(&gBlocked, signal) == 1;
}

const sigset_t* SignalWatch::waitMask() {
  return gInstalled ? &gWaitMask : nullptr;
}

SignalWatch::LetThrough::LetThrough() : previous_() {
  ::sigprocmask(SIG_SETMASK, &gWaitMask, &previous_);
}

SignalWatch::LetThrough::~LetThrough() {
  ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

void SignalWatch::setCrashRestore(int outFd, std::string_view bytes, int ttyFd,
                                  const termios* settings) {
  sigset_t crash;
  sigset_t previous;
  sigemptyset(&crash);
  for (int signal : kCrashSignals) sigaddset(&crash, signal);
  ::sigprocmask(SIG_BLOCK, &crash, &previous);
  gCrash.outFd = outFd;
  gCrash.length = std::min(bytes.size(), gCrash.bytes.size());
  if (gCrash.length > 0) std::memcpy(gCrash.bytes.data(), bytes.data(), gCrash.length);
  gCrash.ttyFd = ttyFd;
  gCrash.haveSettings = settings != nullptr;
  if (settings != nullptr) gCrash.settings = *settings;
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void SignalWatch::stopSelf() {
  struct sigaction defaultAction {};
  struct sigaction ours {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  ::sigaction(SIGTSTP, &defaultAction, &ours);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::raise(SIGTSTP);  // pending while blocked; unblocking delivers it: the process stops here
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::sigprocmask(SIG_BLOCK, &stop, nullptr);
  ::sigaction(SIGTSTP, &ours, nullptr);
  // The SIGCONT that resumed the process waits blocked; it is answered by the caller already.
  sigset_t resume;
  sigemptyset(&resume);
  sigaddset(&resume, SIGCONT);
  const timespec now{};
  while (::sigtimedwait(&resume, nullptr, &now) == SIGCONT) {
  }
  gContinued = 0;
}

void SignalWatch::reraise(int signal) {
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  ::sigaction(signal, &defaultAction, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::raise(signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::_exit(128 + signal);  // not reached for a signal that terminates
}

}  // namespace skaldor
