#pragma once
// A streaming reader of comma-separated records (RFC 4180): fields quoted with '"' may hold
// commas, line ends and doubled quotes; records end in CRLF, LF or CR. It holds one record at a
// time, so a file of any length is read in the same memory, and it can stop where the input
// waits and go on from there, so that a caller need not wait with the records that came.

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
  // True when a person types the input on a terminal.
  virtual bool isTerminal() const { return false; }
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

  enum class Next {
    kRecord,     // a record is there
    kEnd,        // the input has ended
    kWouldWait,  // the rest of the record has not come yet
  };

  explicit CsvReader(ByteSource& source) : source_(source) {}

  // The next record, false at the end of the input, waiting for the source as long as it takes.
  // A byte order mark at the very start is skipped. A record is handed out as soon as it is
  // known to be too long, with the fault it has (kTooLong unless an earlier one), and the rest of
  // it is skipped on the next call: an endless record (a device of zeros) is not read for ever
  // before it is refused. Throws ReadError from the source.
  bool next(CsvRecord& record) { return read(record, true) == Next::kRecord; }
  // The same without waiting: kWouldWait where the source has nothing ready, and what came of
  // the record so far is kept for the next call, with either record.
  Next nextReady(CsvRecord& record) { return read(record, false); }

 private:
  // How far the reader is inside a record, kept from call to call.
  struct Progress {
    bool inRecord = false;
    bool handedOut = false;      // too long: handed out already, the rest is being skipped
    bool quoted = false;         // inside a quoted field
    bool quoteInQuoted = false;  // a '"' in a quoted field: the next byte says if it is doubled
    bool wasQuoted = false;      // the field began with a quote, now closed
    bool fieldStart = true;
    std::size_t fieldCount = 0;
    std::size_t bytes = 0;  // what counts towards the limit
  };

  static constexpr int kEndOfInput = -1;
  static constexpr int kNotYet = -2;

  Next read(CsvRecord& record, bool wait);
  // The byte order mark some spreadsheets write at the start of a UTF-8 file, skipped; false
  // while the bytes that tell have not come.
  bool skipByteOrderMark(bool wait);
  // The LF of a CR LF, skipped before the next record; false while the byte has not come.
  bool skipLineFeedAfterCr(bool wait);
  void startRecord();
  // The bytes at hand that only add to the field, all at once: most of them.
  void takePlainBytes();
  // Takes one byte of the record (or kEndOfInput); true when it ends the record.
  bool take(int c);
  bool takeUnquoted(char c);
  // A byte of a field's text, or a separator, towards the record's length.
  void add(char c);
  void countByte();
  void newField();
  void fail(CsvFault fault) {
    if (!record_.fault) record_.fault = fault;
  }
  // The record read so far into `record`, which gives its own fields to be reused.
  void handOut(CsvRecord& record);

  // The next byte, not taken yet: kEndOfInput at the end, kNotYet when it has not come and
  // `wait` is false.
  int peek(bool wait) {
    if (position_ == end_ && !fill(wait)) return atEnd_ ? kEndOfInput : kNotYet;
    return static_cast<unsigned char>(buffer_[position_]);
  }
  // False when nothing more was read: at the end, or the source would wait and `wait` is false.
  bool fill(bool wait);

  ByteSource& source_;
  std::vector<char> buffer_ = std::vector<char>(65536);
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  std::size_t byteOrderMarkSeen_ = 0;  // its bytes matched so far
  bool started_ = false;               // past where a byte order mark may be
  bool afterCr_ = false;               // a record ended in CR: an LF next belongs to it
  std::size_t row_ = 0;
  CsvRecord record_;  // the record being read
  Progress progress_;
};

}  // namespace skaldor::cli
