// The command line on standard output and standard error: whether the output is a terminal, how
// wide, which characters, and the write that takes every chunk of it.
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <new>
#include <string_view>

#include "cli/command_line.h"
#include "platform/charset.h"
#include "platform/fd_io.h"

namespace skaldor::cli {
namespace {

constexpr int kFileWidth = 80;  // when the output is not a terminal

OutputFacts standardOutputFacts() {
  OutputFacts facts;
  const bool localeSet = std::setlocale(LC_CTYPE, "") != nullptr;
  facts.utf8 = terminalCharset(localeSet) == Charset::kUtf8;
  facts.terminal = isTerminal(kStandardOutput);
  // A terminal that does not tell its size counts as 80 columns.
  facts.width = facts.terminal ? windowSizeOf(kStandardOutput).columns : kFileWidth;
  return facts;
}

// Every byte of the command line's output reaches its descriptor here, through the platform's
// write loop, which waits for room on a descriptor someone made non-blocking.
int writeChunk(int fd, std::string_view chunk) {
  // Without a signal watch the loop gives way to nothing: it ends with every byte or an error.
  const WriteResult result = writeAll(fd, chunk);
  return result.ok() ? 0 : result.error;
}

// Memory kept back so that running out of it can still be said. The C++ runtime needs a little
// to throw std::bad_alloc, and in an address space so tight that it could not set its own aside
// at start-up, it would abort instead: when operator new fails, the reserve is given back and
// std::bad_alloc thrown, which then unwinds to the one catch below.
void* reserve = nullptr;

void releaseReserve() {
  std::free(reserve);
  reserve = nullptr;
  std::set_new_handler(nullptr);
  throw std::bad_alloc();
}

class MemoryReserve {
 public:
  MemoryReserve() {
    reserve = std::malloc(kSize);
    if (reserve != nullptr) std::set_new_handler(releaseReserve);
  }
  ~MemoryReserve() {
    std::set_new_handler(nullptr);
    std::free(reserve);
    reserve = nullptr;
  }
  MemoryReserve(const MemoryReserve&) = delete;
  MemoryReserve& operator=(const MemoryReserve&) = delete;

  bool held() const { return reserve != nullptr; }

 private:
  static constexpr std::size_t kSize = std::size_t{64} * 1024;
};

void sayOutOfMemory() {
  writeAll(kStandardError, "skaldor: out of memory\n");  // a literal: no memory taken
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  const MemoryReserve reserve;
  if (!reserve.held()) {
    sayOutOfMemory();
    return 1;
  }
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    link::Output out([](std::string_view chunk) { return writeChunk(kStandardOutput, chunk); });
    link::Output err([](std::string_view chunk) { return writeChunk(kStandardError, chunk); });
    return runCommandLine(arguments, standardOutputFacts(), out, err);
  } catch (const std::bad_alloc&) {
    sayOutOfMemory();
    return 1;
  }
}

}  // namespace skaldor::cli
