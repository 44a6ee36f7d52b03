#include "cli/csv_reader.h"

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

void CsvReader::fill() {
  if (atEnd_ || position_ < end_) return;
  position_ = 0;
  end_ = source_.read(buffer_.data(), buffer_.size());
  if (end_ == 0) atEnd_ = true;
}

bool CsvReader::next(CsvRecord& record) {
  if (!started_) {
    started_ = true;
    // The byte order mark some spreadsheets write at the start of a UTF-8 file.
    if (peek() == 0xEF) {
      get();
      if (peek() == 0xBB) {
        get();
        if (peek() == 0xBF) get();
      }
    }
  }
  if (peek() < 0) return false;

  record.row = ++row_;
  record.fault.reset();
  std::size_t fieldCount = 0;
  std::size_t bytes = 0;
  // Starts a field, reusing the string of the record before.
  const auto newField = [&]() -> std::string& {
    if (fieldCount == record.fields.size()) record.fields.emplace_back();
    std::string& field = record.fields[fieldCount++];
    field.clear();
    return field;
  };
  const auto fail = [&](CsvFault fault) {
    if (!record.fault) record.fault = fault;
  };
  std::string* field = &newField();
  const auto add = [&](char c) {
    if (record.fault) return;
    if (++bytes > kMostRecordBytes) {
      fail(CsvFault::kTooLong);
      return;
    }
    field->push_back(c);
  };

  bool quoted = false;     // inside a quoted field
  bool wasQuoted = false;  // the field began with a quote, now closed
  bool fieldStart = true;
  for (;;) {
    const int c = get();
    if (c < 0) {
      if (quoted) fail(CsvFault::kUnterminatedQuote);
      break;
    }
    if (quoted) {
      if (c == '"') {
        if (peek() == '"') {
          get();
          add('"');
        } else {
          quoted = false;
          wasQuoted = true;
        }
      } else {
        add(static_cast<char>(c));
      }
      continue;
    }
    if (c == ',') {
      // A separator counts towards the record's length too, or commas alone could grow it.
      if (++bytes > kMostRecordBytes) fail(CsvFault::kTooLong);
      if (!record.fault) field = &newField();
      fieldStart = true;
      wasQuoted = false;
      continue;
    }
    if (c == '\n') break;
    if (c == '\r') {
      if (peek() == '\n') get();
      break;
    }
    if (c == '"' && fieldStart) {
      quoted = true;
      fieldStart = false;
      continue;
    }
    if (wasQuoted) fail(CsvFault::kTextAfterQuote);
    if (c == '"') fail(CsvFault::kQuoteInField);
    fieldStart = false;
    add(static_cast<char>(c));
  }
  record.fields.resize(record.fault ? 0 : fieldCount);
  return true;
}

}  // namespace skaldor::cli
