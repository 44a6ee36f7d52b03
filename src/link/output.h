#pragma once
// Where a front end's bytes go: gathered into chunks of a fixed size and each chunk handed on to
// its sink (a descriptor, a text in memory) as soon as it is full, so that memory does not grow
// with the output and a failed write is known at once.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace skaldor::link {

// A write that did not go through; `error` is its errno.
struct OutputFailure {
  int error = 0;
};

class Output {
 public:
  // Writes one chunk whole and returns 0, or returns the errno of the failure.
  using Sink = std::function<int(std::string_view chunk)>;

  static constexpr std::size_t kChunkSize = std::size_t{64} * 1024;  // a pipe's whole buffer

  explicit Output(Sink sink);

  // Throw OutputFailure when a chunk cannot be written.
  void write(std::string_view text);
  void flush();

 private:
  Sink sink_;
  std::string pending_;
};

}  // namespace skaldor::link
