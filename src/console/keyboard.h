#pragma once
// What the console asks of the keyboard. A back end decides how polls are paced; the entry field
// only counts them.

#include <string>

namespace skaldor {

struct PollResult {
  int emptyPolls = 0;  // empty polls that passed before `key` came (all of them when it is empty)
  std::string key;     // empty, one character, or character 0 followed by a PC scan code
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // Polls until a key comes or `maxEmptyPolls` (at least 1) empty polls have passed, so that an
  // idle field need not wake for every single empty poll. A back end whose input is not
  // interactive waits for a key instead and reports no empty polls. End of input and signals are
  // thrown as ProgramEnd.
  virtual PollResult poll(int maxEmptyPolls) = 0;

  // True when both the keyboard and the screen are the interactive console: only then does the
  // error report ask for a key before the end.
  virtual bool isInteractiveConsole() const = 0;

  // The error report's last step: a short pause, keys typed ahead discarded, one key awaited.
  virtual void awaitKeyBeforeEnd() = 0;
};

}  // namespace skaldor
