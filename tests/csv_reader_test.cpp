// The CSV reader: RFC 4180 quoting, every kind of line end, faults reported per record while the
// reading goes on, and the same records however the input arrives in pieces.
#include "cli/csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skaldor::cli {
namespace {

// The text in pieces of `piece` bytes at a time.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string text, std::size_t piece = 1 << 20)
      : text_(std::move(text)), piece_(piece) {}
  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, piece_, text_.size() - position_});
    std::memcpy(buffer, text_.data() + position_, n);
    position_ += n;
    return n;
  }

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t position_ = 0;
};

// The text in pieces, as a slow pipe gives it: after each piece, nothing is ready until the
// reader has been told so once.
class PausingSource : public TextSource {
 public:
  using TextSource::TextSource;
  std::size_t read(char* buffer, std::size_t size) override {
    paused_ = true;
    return TextSource::read(buffer, size);
  }
  bool ready() override { return !std::exchange(paused_, false); }

 private:
  bool paused_ = false;
};

// `filler` without end, after `start`; a reader that keeps on reading it fails the test at
// last instead of running for ever.
class EndlessSource : public ByteSource {
 public:
  EndlessSource(std::string start, char filler) : start_(std::move(start)), filler_(filler) {}
  std::size_t read(char* buffer, std::size_t size) override {
    if (given_ > 4 * CsvReader::kMostRecordBytes) throw ReadError("read on and on");
    std::size_t n = 0;
    for (; n < size && given_ < start_.size(); ++n) buffer[n] = start_[given_++];
    for (; n < size; ++n, ++given_) buffer[n] = filler_;
    return n;
  }

 private:
  std::string start_;
  char filler_;
  std::size_t given_ = 0;
};

// A record as its fields joined by "|", or "!" and its fault.
std::string recordText(const CsvRecord& record) {
  std::string line = std::to_string(record.row) + ":";
  if (record.fault) return line + "!" + csvFaultText(*record.fault);
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    line += (i > 0 ? "|" : "") + record.fields[i];
  }
  return line;
}

// Each record of the text, read in pieces of `piece` bytes.
std::vector<std::string> records(const std::string& text, std::size_t piece = 1 << 20) {
  TextSource source(text, piece);
  CsvReader reader(source);
  CsvRecord record;
  std::vector<std::string> out;
  while (reader.next(record)) out.push_back(recordText(record));
  return out;
}

using Records = std::vector<std::string>;

TEST(CsvReader, FieldsQuotedOrNotAndEveryLineEnd) {
  EXPECT_EQ(records("a,b\r\n1,2\r\n"), (Records{"1:a|b", "2:1|2"}));
  EXPECT_EQ(records("a,b\n1,2"), (Records{"1:a|b", "2:1|2"}));  // no line end at the very end
  EXPECT_EQ(records("a\r1\r2\r\n3\n"), (Records{"1:a", "2:1", "3:2", "4:3"}));
  EXPECT_EQ(records("\"x,y\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\nz,,\r\n"),
            (Records{"1:x,y|say \"hi\"|two\r\nlines", "2:z||"}));
  EXPECT_EQ(records(",\n\"\"\n"), (Records{"1:|", "2:"}));
  // A byte order mark is not part of the first name.
  EXPECT_EQ(records("\xEF\xBB\xBFpower,height1\n25,50\n"), (Records{"1:power|height1", "2:25|50"}));
  EXPECT_EQ(records(""), Records{});
}

TEST(CsvReader, EmptyLinesAreRowsWithoutFields) {
  TextSource source("a\n\n\nb\n");
  CsvReader reader(source);
  CsvRecord record;
  std::vector<bool> empty;
  while (reader.next(record)) empty.push_back(record.empty());
  EXPECT_EQ(empty, (std::vector<bool>{false, true, true, false}));
}

TEST(CsvReader, AFaultSpoilsItsRecordAndTheNextRecordIsReadAsEver) {
  EXPECT_EQ(records("a\"b,c\nok\n"),
            (Records{"1:!a '\"' inside a field that is not quoted", "2:ok"}));
  EXPECT_EQ(records("\"a\"b,c\nok\n"),
            (Records{"1:!text after the closing '\"' of a quoted field", "2:ok"}));
  EXPECT_EQ(records("ok\n\"never,\nends\n"),
            (Records{"1:ok", "2:!a quoted field that never ends"}));

  // A record past the limit, of text or of commas alone, is refused without being kept.
  for (const char filler : {'x', ','}) {
    const std::string longRecord(CsvReader::kMostRecordBytes + 1, filler);
    EXPECT_EQ(records(longRecord + "\nnext\n"),
              (Records{"1:!a record longer than 65536 bytes", "2:next"}))
        << filler;
  }
  const std::string fits(CsvReader::kMostRecordBytes, 'x');
  EXPECT_EQ(records(fits + "\n").front(), "1:" + fits);

  // Text and separators count, to the byte, and quotes do not, whatever the last byte is.
  for (const std::string_view piece : {"ab,", "a,b", ",ab", "\"a\","}) {
    const auto quotes = static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '"'));
    std::string record;
    std::size_t counted = 0;
    while (counted < CsvReader::kMostRecordBytes) {
      record += piece;
      counted += piece.size() - quotes;
    }
    record.resize(record.size() - (counted - CsvReader::kMostRecordBytes));
    // After a short record too, so that the limit falls inside what one read gives.
    const Records kept = records("a\n" + record + "\n");
    ASSERT_EQ(kept.size(), 2U) << piece;
    EXPECT_EQ(kept.back().find('!'), std::string::npos) << piece;
    for (const char extra : {'x', ','}) {
      for (const std::string before : {"", "a\n"}) {
        EXPECT_EQ(records(before + record + extra + "\n").back(),
                  std::to_string(before.empty() ? 1 : 2) + ":!a record longer than 65536 bytes")
            << piece << extra;
      }
    }
  }
}

TEST(CsvReader, TheSameRecordsWhateverPiecesTheInputComesIn) {
  const std::string text =
      "\xEF\xBB\xBF"
      "frequency,power\r\n146,\"2\"\"5\"\r\n\"a\r\nb\",\"\"\r\n\r\nx\"y\n";
  const Records whole = records(text);
  EXPECT_EQ(whole.size(), 5U);
  for (const std::size_t piece : {1, 2, 3, 7}) EXPECT_EQ(records(text, piece), whole) << piece;
}

TEST(CsvReader, WhereTheInputPausesTheReadingStopsAndGoesOnFromThere) {
  const std::string text =
      "\xEF\xBB\xBF"
      "frequency,power\r\n146,\"2\"\"5\"\r\n\"a\r\nb\",\"\"\r\n\r\nx\"y\n\"\"\"\r";
  const Records whole = records(text);
  for (const std::size_t piece : {1, 2, 3, 7}) {
    PausingSource source(text, piece);
    CsvReader reader(source);
    // The record that takes up the reading need not be the one it stopped in.
    std::array<CsvRecord, 2> taking;
    Records got;
    int pauses = 0;
    for (std::size_t turn = 0;; ++turn) {
      CsvRecord& record = taking[turn % 2];
      const CsvReader::Next next = reader.nextReady(record);
      if (next == CsvReader::Next::kEnd) break;
      if (next == CsvReader::Next::kWouldWait) {
        ++pauses;
      } else {
        got.push_back(recordText(record));
      }
    }
    EXPECT_EQ(got, whole) << piece;
    EXPECT_GE(pauses, static_cast<int>(text.size() / piece)) << piece;
  }
}

TEST(CsvReader, AnEndlessRecordIsHandedOutAsSoonAsItIsTooLong) {
  // Of zeros (a device read as a file), inside quotes, or after a fault already found.
  const struct {
    std::string start;
    char filler;
    std::size_t row;  // the endless record's
    CsvFault fault;
  } cases[] = {
      {"", '\0', 1, CsvFault::kTooLong},
      {"frequency,\"", 'x', 1, CsvFault::kTooLong},
      {"a\"b", 'x', 1, CsvFault::kQuoteInField},
      {"ok\n", ',', 2, CsvFault::kTooLong},
  };
  for (const auto& c : cases) {
    EndlessSource source(c.start, c.filler);
    CsvReader reader(source);
    CsvRecord record;
    do {
      ASSERT_TRUE(reader.next(record)) << c.start;
    } while (record.row < c.row);
    EXPECT_EQ(record.fault, c.fault) << c.start;
    EXPECT_TRUE(record.fields.empty());
  }
}

}  // namespace
}  // namespace skaldor::cli
