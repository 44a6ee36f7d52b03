/*
 * Ends a failed screen write one of two ways: EPIPE with SIGPIPE watched re-raises the signal,
 * other errors are reported and give 1.
 */
#include "platform/output_failure.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/fd_io.h"
#include "platform/signal_watch.h"

namespace skaldor {

int endForOutputFailure(int error) {
  if (error == EPIPE && SignalWatch::watches(SIGPIPE)) SignalWatch::reraise(SIGPIPE);
  writeAll(STDERR_FILENO,
           std::string("skaldor: cannot write the screen: ") + std::strerror(error) + "\n");
  return 1;
}

}  // namespace skaldor
