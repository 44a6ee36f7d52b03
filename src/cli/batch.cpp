#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <variant>
#include <vector>

#include "cli/batch_columns.h"
#include "cli/csv_reader.h"
#include "cli/file_source.h"
#include "cli/usage_error.h"

namespace skaldor::cli {
namespace {

std::array<std::string_view, kLinkOptionCount> optionNames() {
  std::array<std::string_view, kLinkOptionCount> names;
  for (const LinkOption& option : kLinkOptions) {
    names[static_cast<std::size_t>(option.number)] = option.name;
  }
  return names;
}

// A row's mistake, with the option, value and reason apart when it names one of the row's
// options with its value.
RowMistake rowMistake(const std::string& message, const LinkTexts& texts) {
  RowMistake mistake{message, {}, {}, {}};
  for (const LinkOption& option : kLinkOptions) {
    const auto& text = texts[static_cast<std::size_t>(option.number)];
    if (!text) continue;
    const std::string subject = optionAndValue(option.name, *text) + ": ";
    if (message.compare(0, subject.size(), subject) == 0) {
      mistake.option = option.name;
      mistake.value = *text;
      mistake.reason = message.substr(subject.size());
      break;
    }
  }
  return mistake;
}

class Batch {
 public:
  Batch(const std::string& path, const LinkTexts& given) : path_(path), given_(given) {}

  // A source that fails is a mistake, as a file that cannot be opened is.
  template <typename Read>
  auto readOrMistake(Read read) {
    try {
      return read();
    } catch (const ReadError& error) {
      throw UsageError("--input " + path_ + ": cannot read it: " + error.what());
    }
  }

  int run(const std::function<std::unique_ptr<BatchWriter>()>& writerFor,
          const std::function<void(const std::string&)>& tell) {
    std::unique_ptr<ByteSource> source = readOrMistake([&] { return openSource(path_); });
    CsvReader reader(*source);
    CsvRecord record;
    const bool any = readOrMistake([&] { return reader.next(record); });
    const auto names = optionNames();
    auto columns = columnsOf(any ? &record : nullptr, names);
    if (const auto* fault = std::get_if<HeaderFault>(&columns)) {
      throw UsageError("--input " + path_ + ": " + headerFaultText(*fault));
    }
    columns_ = std::get<std::vector<std::size_t>>(std::move(columns));
    checkOptions();

    const std::unique_ptr<BatchWriter> writer = writerFor();
    bool allGood = true;
    LinkTexts texts;
    while (readOrMistake([&] { return reader.next(record); })) {
      if (record.empty()) continue;  // a spreadsheet's empty row
      std::string mistake = rowFault(record);
      if (mistake.empty()) {
        texts = given_;
        for (std::size_t i = 0; i < columns_.size(); ++i) texts[columns_[i]] = record.fields[i];
        try {
          const Link link = readLink(texts);
          const LinkFigures figures = figuresOf(
              link, [&](int n) { return optionSubject(link, n); }, ranges_);
          writer->result(record.row, link, figures);
          continue;
        } catch (const UsageError& error) {
          mistake = error.what();
        }
      }
      allGood = false;
      tell("--input " + path_ + ", row " + std::to_string(record.row) + ": " + mistake);
      writer->mistake(record.row, rowMistake(mistake, texts));
      texts = {};
    }
    return allGood ? 0 : kBadRowsStatus;
  }

 private:
  // Every option once: a column of the file or given on the command line, never both.
  void checkOptions() const {
    for (const LinkOption& option : kLinkOptions) {
      const auto number = static_cast<std::size_t>(option.number);
      const bool column = std::find(columns_.begin(), columns_.end(), number) != columns_.end();
      const auto& text = given_[number];
      if (column && text) {
        throw UsageError(optionAndValue(option.name, *text) + ": also a column of --input " +
                         path_);
      }
      if (!column && !text) {
        throw UsageError("--" + std::string(option.name) +
                         ": required option missing, nor a column of --input " + path_);
      }
    }
  }

  // What is wrong with a record as a record; empty when nothing is.
  std::string rowFault(const CsvRecord& record) const {
    if (record.fault) return csvFaultText(*record.fault);
    if (record.fields.size() != columns_.size()) {
      return std::to_string(record.fields.size()) + " fields where the header has " +
             std::to_string(columns_.size());
    }
    return {};
  }

  const std::string& path_;
  const LinkTexts& given_;
  std::vector<std::size_t> columns_;
  RangeModel ranges_;  // rows of one frequency share its factor
};

}  // namespace

int runBatch(const std::string& path, const LinkTexts& given,
             const std::function<std::unique_ptr<BatchWriter>()>& writerFor,
             const std::function<void(const std::string& line)>& tell) {
  return Batch(path, given).run(writerFor, tell);
}

}  // namespace skaldor::cli
