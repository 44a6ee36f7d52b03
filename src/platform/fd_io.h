#pragma once
// The one loop that writes the program's output, and small wrappers over the system calls the
// back ends need, each retrying on EINTR.

#include <string_view>

namespace skaldor {

// The standard descriptors, by their numbers.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// What a write that has to wait for room gives way to. While it waits, the signals a
// SignalWatch records are let through, so that they are heard however long the output blocks.
enum class GiveWay {
  kToTermination,        // a signal that ends the program (SignalWatch::termination())
  kToTerminationOrStop,  // that, or a suspend asked for (Ctrl+Z): the terminal is released first
  kAtOnce,               // no wait at all: what the descriptor does not take now is dropped
};

enum class WriteEnd {
  kAll,      // every byte was written
  kGivenUp,  // what `giveWay` names came while the descriptor had no room: the rest is dropped
  kFailed,   // the descriptor failed; `error` says how
};

struct WriteResult {
  WriteEnd end = WriteEnd::kAll;
  int error = 0;  // the errno of the failed write
  bool ok() const { return end == WriteEnd::kAll; }
};

// Writes all of `bytes` to `fd`, whatever the descriptor and its flags: short writes and EINTR go
// on, and a descriptor without room (a full pipe or terminal, non-blocking or not) is waited on
// in ppoll(). Without a SignalWatch nothing is recorded, so the wait ends only when there is
// room, and a signal does what its disposition says.
WriteResult writeAll(int fd, std::string_view bytes, GiveWay giveWay = GiveWay::kToTermination);

// `fd` itself when it is above the standard descriptors; otherwise a duplicate above them (close
// on exec) in its place, so that a descriptor the program opens never stands in for a closed
// standard input, output or error. -1 stays -1.
int aboveStandardDescriptors(int fd);

// True when `fd` is a terminal.
bool isTerminal(int fd);

struct WindowSize {
  int rows = 0;
  int columns = 0;
};
// The terminal's window size; 80x24 when the terminal does not tell.
WindowSize windowSizeOf(int fd);

}  // namespace skaldor
