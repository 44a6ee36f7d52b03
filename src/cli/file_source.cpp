/*
 * Gives the CSV reader its bytes from standard input or a named file, and turns the error numbers
 * of the descriptor beneath into ReadError with the system's text.
 */
#include "cli/file_source.h"

#include <cstring>

#include "platform/input_descriptor.h"

namespace skaldor::cli {
namespace {

class DescriptorSource : public ByteSource {
 public:
  DescriptorSource() = default;  // standard input
  explicit DescriptorSource(const std::string& path) : input_(path) {}

  int openError() const { return input_.openError(); }

  std::size_t read(char* buffer, std::size_t size) override {
    const ReadResult got = input_.read(buffer, size);
    // Checked before the count is returned, since a count of 0 would tell the reader that the
    // input has ended.
    if (got.error != 0) throw ReadError(std::strerror(got.error));
    return got.bytes;
  }
  bool ready() override { return input_.ready(); }
  bool isTerminal() const override { return input_.isTerminal(); }

 private:
  InputDescriptor input_;
};

}  // namespace

std::unique_ptr<ByteSource> openSource(const std::string& path) {
  auto source =
      path == "-" ? std::make_unique<DescriptorSource>() : std::make_unique<DescriptorSource>(path);
  if (const int error = source->openError(); error != 0) throw ReadError(std::strerror(error));
  return source;
}

}  // namespace skaldor::cli
