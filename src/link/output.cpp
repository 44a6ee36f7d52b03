/*
 * Gathers text into fixed-size chunks for the sink; a last, partly filled chunk goes out only when
 * the caller calls flush().
 */
#include "link/output.h"

#include <utility>

namespace skaldor::link {

Output::Output(Sink sink) : sink_(std::move(sink)) {
  pending_.reserve(kChunkSize);
}

void Output::write(std::string_view text) {
  while (!text.empty()) {
    const std::size_t room = kChunkSize - pending_.size();
    const std::string_view part = text.substr(0, room);
    pending_.append(part);
    text.remove_prefix(part.size());
    if (pending_.size() == kChunkSize) flush();
  }
}

void Output::flush() {
  if (pending_.empty()) return;
  const int error = sink_(pending_);
  // Cleared before the throw, so a later flush does not send the failed chunk again.
  pending_.clear();
  if (error != 0) throw OutputFailure{error};
}

}  // namespace skaldor::link
