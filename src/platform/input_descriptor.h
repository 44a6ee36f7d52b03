#pragma once
// A file or standard input, read from its start to its end: the command line's files of links.

#include <cstddef>
#include <string>

namespace skaldor {

struct ReadResult {
  std::size_t bytes = 0;  // 0 at the end of the input
  int error = 0;          // the errno of a read that failed, 0 when it worked
};

class InputDescriptor {
 public:
  // Standard input, left open at the end.
  InputDescriptor();
  // `path` opened for reading, and closed at the end.
  explicit InputDescriptor(const std::string& path);
  ~InputDescriptor();
  InputDescriptor(const InputDescriptor&) = delete;
  InputDescriptor& operator=(const InputDescriptor&) = delete;

  // The errno when the input cannot be read at all, 0 when it can. A directory opens, and fails
  // only at its first read: it is refused at once, as EISDIR.
  int openError() const { return openError_; }

  // Up to `size` bytes, however many signals come meanwhile.
  ReadResult read(char* buffer, std::size_t size);
  // False when a read would wait for bytes still to come (a pipe whose writer is slow). An error
  // or a hang-up counts as ready: the read says what it is.
  bool ready() const;
  // A terminal, where a person types the input.
  bool isTerminal() const;

 private:
  int fd_ = -1;
  bool owned_ = false;
  int openError_ = 0;
};

}  // namespace skaldor
