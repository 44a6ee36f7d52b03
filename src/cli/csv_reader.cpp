#include "cli/csv_reader.h"

#include <algorithm>
#include <array>
#include <utility>

namespace skaldor::cli {

const char* csvFaultText(CsvFault fault) {
  switch (fault) {
    case CsvFault::kQuoteInField:
      return "a '\"' inside a field that is not quoted";
    case CsvFault::kTextAfterQuote:
      return "text after the closing '\"' of a quoted field";
    case CsvFault::kUnterminatedQuote:
      return "a quoted field that never ends";
    case CsvFault::kTooLong:
      break;
  }
  return "a record longer than 65536 bytes";
}

bool CsvReader::fill(bool wait) {
  if (atEnd_ || (!wait && !source_.ready())) return false;
  position_ = 0;
  end_ = source_.read(buffer_.data(), buffer_.size());
  if (end_ == 0) atEnd_ = true;
  return end_ > 0;
}

CsvReader::Next CsvReader::read(CsvRecord& record, bool wait) {
  for (;;) {
    if (!progress_.inRecord) {
      if (!skipByteOrderMark(wait) || !skipLineFeedAfterCr(wait)) return Next::kWouldWait;
      const int c = peek(wait);
      if (c == kNotYet) return Next::kWouldWait;
      if (c == kEndOfInput) return Next::kEnd;
      startRecord();
    }
    for (;;) {
      takePlainBytes();
      const int c = peek(wait);
      if (c == kNotYet) return Next::kWouldWait;
      if (c != kEndOfInput) ++position_;
      if (take(c)) break;
      if (progress_.bytes > kMostRecordBytes && !progress_.handedOut) {
        progress_.handedOut = true;
        handOut(record);
        return Next::kRecord;
      }
    }
    progress_.inRecord = false;
    if (!progress_.handedOut) {
      handOut(record);
      return Next::kRecord;
    }
  }
}

bool CsvReader::skipByteOrderMark(bool wait) {
  static constexpr std::array<int, 3> kMark = {0xEF, 0xBB, 0xBF};
  while (!started_) {
    const int c = peek(wait);
    if (c == kNotYet) return false;
    if (c != kMark[byteOrderMarkSeen_]) {
      started_ = true;  // what came is not a mark, or not all of one: the rest is the record's
      break;
    }
    ++position_;
    started_ = ++byteOrderMarkSeen_ == kMark.size();
  }
  return true;
}

bool CsvReader::skipLineFeedAfterCr(bool wait) {
  if (!afterCr_) return true;
  const int c = peek(wait);
  if (c == kNotYet) return false;
  if (c == '\n') ++position_;
  afterCr_ = false;
  return true;
}

void CsvReader::startRecord() {
  progress_ = Progress{};
  progress_.inRecord = true;
  record_.row = ++row_;
  record_.fault.reset();
  newField();
}

bool CsvReader::take(int c) {
  Progress& at = progress_;
  if (at.quoteInQuoted) {
    at.quoteInQuoted = false;
    if (c == '"') {
      add('"');
      return false;
    }
    at.quoted = false;  // that '"' closed the field, and `c` comes after it
    at.wasQuoted = true;
  }
  if (c == kEndOfInput) {
    if (at.quoted) fail(CsvFault::kUnterminatedQuote);
    return true;
  }
  if (!at.quoted) return takeUnquoted(static_cast<char>(c));
  if (c == '"') {
    at.quoteInQuoted = true;
  } else {
    add(static_cast<char>(c));
  }
  return false;
}

bool CsvReader::takeUnquoted(char c) {
  Progress& at = progress_;
  switch (c) {
    case ',':
      // A separator counts towards the record's length too, or commas alone could grow it.
      countByte();
      if (!record_.fault) newField();
      at.fieldStart = true;
      at.wasQuoted = false;
      return false;
    case '\n':
      return true;
    case '\r':
      afterCr_ = true;
      return true;
    case '"':
      if (!at.fieldStart) break;
      at.quoted = true;
      at.fieldStart = false;
      return false;
    default:
      break;
  }
  if (at.wasQuoted) fail(CsvFault::kTextAfterQuote);
  if (c == '"') fail(CsvFault::kQuoteInField);
  at.fieldStart = false;
  add(c);
  return false;
}

namespace {

// The bytes that end a run of an unquoted field's text: a separator, a line end, a quote.
constexpr std::array<bool, 256> kEndsPlainBytes = [] {
  std::array<bool, 256> ends{};
  for (const unsigned char c : {',', '\n', '\r', '"'}) ends[c] = true;
  return ends;
}();

}  // namespace

void CsvReader::takePlainBytes() {
  Progress& at = progress_;
  while (!at.quoteInQuoted && !at.wasQuoted && !record_.fault) {
    // Short of the limit: the byte past it is taken one by one, and the record fails on it.
    const char* const start = buffer_.data() + position_;
    const char* const end = start + std::min(end_ - position_, kMostRecordBytes - at.bytes);
    const char* plain = start;
    if (at.quoted) {
      plain = std::find(start, end, '"');
    } else {
      while (plain != end && !kEndsPlainBytes[static_cast<unsigned char>(*plain)]) ++plain;
    }
    if (plain != start) {
      const auto count = static_cast<std::size_t>(plain - start);
      record_.fields[at.fieldCount - 1].append(start, count);
      at.bytes += count;
      position_ += count;
      if (!at.quoted) at.fieldStart = false;
    }
    // A separator after unquoted text, within the limit, starts the next field here too.
    if (at.quoted || plain == end || *plain != ',') return;
    ++position_;
    ++at.bytes;
    newField();
    at.fieldStart = true;
  }
}

// Every byte counts, even in a record that has a fault already and keeps nothing more, so that
// no record goes on unbounded.
void CsvReader::countByte() {
  if (++progress_.bytes > kMostRecordBytes) fail(CsvFault::kTooLong);
}

void CsvReader::add(char c) {
  countByte();
  if (!record_.fault) record_.fields[progress_.fieldCount - 1].push_back(c);
}

void CsvReader::newField() {
  std::vector<std::string>& fields = record_.fields;
  if (progress_.fieldCount == fields.size()) fields.emplace_back();
  fields[progress_.fieldCount++].clear();
}

void CsvReader::handOut(CsvRecord& record) {
  record_.fields.resize(record_.fault ? 0 : progress_.fieldCount);
  std::swap(record.fields, record_.fields);
  record.row = record_.row;
  record.fault = record_.fault;
}

}  // namespace skaldor::cli
