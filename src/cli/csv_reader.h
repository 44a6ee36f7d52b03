#pragma once
// A streaming reader of comma-separated records (RFC 4180): fields quoted with '"' may hold
// commas, line ends and doubled quotes; records end in CRLF, LF or CR. It holds one record at a
// time, so a file of any length is read in the same memory.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace skaldor::cli {

// Where the bytes come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `buffer`; 0 at the end of the input. Throws ReadError.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
  // False when a read would wait for bytes still to come (a pipe whose writer is slow).
  virtual bool ready() { return true; }
};

// A source that cannot be read; what() is the reason ("Is a directory").
struct ReadError : std::runtime_error {
  explicit ReadError(const std::string& reason) : std::runtime_error(reason) {}
};

enum class CsvFault {
  kQuoteInField,       // a '"' inside a field that does not start with one
  kTextAfterQuote,     // a quoted field's closing '"' followed by more than ',' or a line end
  kUnterminatedQuote,  // the input ends inside a quoted field
  kTooLong,            // a record longer than kMostRecordBytes
};

// "a '\"' inside an unquoted field", ...: the fault in words for messages.
const char* csvFaultText(CsvFault fault);

struct CsvRecord {
  std::vector<std::string> fields;  // reused from record to record
  std::size_t row = 0;              // 1 for the first record, as a spreadsheet numbers its rows
  std::optional<CsvFault> fault;    // a record that breaks the format has no fields
  // An empty line: a row without a field at all, which a spreadsheet shows as an empty row.
  bool empty() const { return !fault && fields.size() == 1 && fields.front().empty(); }
};

class CsvReader {
 public:
  static constexpr std::size_t kMostRecordBytes = 65536;

  explicit CsvReader(ByteSource& source) : source_(source) {}

  // The next record, false at the end of the input. A byte order mark at the very start is
  // skipped. Throws ReadError from the source.
  bool next(CsvRecord& record);
  // True when next() would wait for the source: nothing is left of what was read, and the
  // source has nothing ready.
  bool wouldWait() { return position_ == end_ && !atEnd_ && !source_.ready(); }

 private:
  // The next byte, or -1 at the end.
  int get() {
    const int c = peek();
    if (c >= 0) ++position_;
    return c;
  }
  int peek() {
    if (position_ == end_) fill();
    return position_ < end_ ? static_cast<unsigned char>(buffer_[position_]) : -1;
  }
  void fill();

  ByteSource& source_;
  std::vector<char> buffer_ = std::vector<char>(65536);
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  bool started_ = false;
  std::size_t row_ = 0;
};

}  // namespace skaldor::cli
