// Arbitrary bytes read as CSV must give the same records whole as in arbitrary pieces with the
// input pausing between them, never more records than bytes, and no record longer than the
// limit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/csv_reader.h"

namespace {

using skaldor::cli::ByteSource;
using skaldor::cli::CsvReader;
using skaldor::cli::CsvRecord;

void check(bool condition) {
  if (!condition) std::abort();
}

// The bytes in pieces whose sizes `pattern` chooses (all at once for 0); with `pauses`, nothing
// is ready after each piece until the reader has been told so once.
class Pieces : public ByteSource {
 public:
  Pieces(const std::uint8_t* data, std::size_t size, std::uint8_t pattern, bool pauses)
      : data_(data), size_(size), pattern_(pattern), pauses_(pauses) {}
  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t piece =
        pattern_ == 0 ? size : 1 + (pattern_ + given_ * 7) % (1 + pattern_ % 13);
    const std::size_t n = std::min({size, piece, size_ - given_});
    std::memcpy(buffer, data_ + given_, n);
    given_ += n;
    paused_ = pauses_;
    return n;
  }
  bool ready() override {
    const bool ready = !paused_;
    paused_ = false;
    return ready;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::uint8_t pattern_;
  bool pauses_;
  std::size_t given_ = 0;
  bool paused_ = false;
};

std::string text(const CsvRecord& record) {
  std::string line = std::to_string(record.row) + (record.fault ? "!" : ":");
  if (record.fault) line += std::to_string(static_cast<int>(*record.fault));
  std::size_t bytes = 0;
  for (const std::string& field : record.fields) {
    line += field + '\x1f';
    bytes += field.size();
  }
  check(bytes <= CsvReader::kMostRecordBytes);
  return line;
}

std::vector<std::string> whole(ByteSource& source) {
  CsvReader reader(source);
  CsvRecord record;
  std::vector<std::string> records;
  while (reader.next(record)) records.push_back(text(record));
  return records;
}

std::vector<std::string> paused(ByteSource& source, std::size_t size) {
  CsvReader reader(source);
  CsvRecord records[2];
  std::vector<std::string> out;
  std::size_t calls = 0;
  for (;;) {
    CsvRecord& record = records[calls % 2];
    check(++calls <= 4 * size + 4);  // every pause is followed by a byte at least
    const CsvReader::Next next = reader.nextReady(record);
    if (next == CsvReader::Next::kEnd) return out;
    if (next == CsvReader::Next::kRecord) out.push_back(text(record));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t pattern = data[0];
  ++data;
  --size;
  Pieces all(data, size, 0, false);
  const std::vector<std::string> expected = whole(all);
  check(expected.size() <= size);
  const std::uint8_t cut = pattern == 0 ? 1 : pattern;
  Pieces some(data, size, cut, false);
  check(whole(some) == expected);
  Pieces pausing(data, size, cut, true);
  check(paused(pausing, size) == expected);
  return 0;
}
