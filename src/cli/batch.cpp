#include "cli/batch.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <future>
#include <thread>
#include <variant>
#include <vector>

#include "cli/csv_reader.h"
#include "cli/file_source.h"
#include "link/batch_columns.h"
#include "link/batch_row.h"
#include "link/usage_error.h"

namespace skaldor::cli {
namespace {

// Rows per block, and the most blocks worked out at once: enough to keep the cores busy, few
// enough that the blocks in memory stay small (a block's results are about 100 kB of CSV).
constexpr std::size_t kBlockRows = 256;
constexpr unsigned kMostWorkers = 8;

std::array<std::string_view, link::kLinkOptionCount> optionNames() {
  std::array<std::string_view, link::kLinkOptionCount> names;
  for (const link::LinkOption& option : link::linkOptions()) {
    names[static_cast<std::size_t>(option.number)] = option.name;
  }
  return names;
}

// "--input FILE", as mistakes name the file.
std::string inputNamed(const std::string& path) {
  return "--" + std::string(kInputOption) + " " + path;
}

// The cores this process may run on, at most kMostWorkers.
unsigned workerCount() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  const int count = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0
                        ? CPU_COUNT(&cpus)
                        : static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(static_cast<unsigned>(count), 1U, kMostWorkers);
}

// How rows become results: the columns of the header and the options given beside them.
class RowReader {
 public:
  RowReader(std::string path, const link::LinkTexts& given, std::vector<std::size_t> columns)
      : path_(std::move(path)), given_(given), columns_(std::move(columns)) {}

  // Hands the record's result or mistake to the writer; returns the mistake's line for standard
  // error, empty when the row gave a link.
  std::string take(const CsvRecord& record, link::BatchWriter& writer, RangeModel& ranges,
                   link::LinkTexts& texts) const {
    std::optional<link::RowMistake> mistake;
    std::string fault = recordFault(record);
    if (fault.empty()) {
      texts = given_;
      for (std::size_t i = 0; i < columns_.size(); ++i) texts[columns_[i]] = record.fields[i];
      mistake = link::workOutRow(record.row, texts, writer, ranges);
      if (!mistake) return {};
    } else {
      mistake = link::RowMistake{std::move(fault), std::nullopt};
      writer.mistake(record.row, *mistake);
    }
    return inputNamed(path_) + ", row " + std::to_string(record.row) + ": " + mistake->message;
  }

 private:
  // What is wrong with a record as a record; empty when nothing is.
  std::string recordFault(const CsvRecord& record) const {
    if (record.fault) return csvFaultText(*record.fault);
    if (record.fields.size() != columns_.size()) {
      return std::to_string(record.fields.size()) + " fields where the header has " +
             std::to_string(columns_.size());
    }
    return {};
  }

  std::string path_;
  const link::LinkTexts& given_;
  std::vector<std::size_t> columns_;
};

// Rows worked out apart from the others: their results in a text of their own, their mistakes'
// lines beside it.
struct Block {
  std::vector<CsvRecord> records = std::vector<CsvRecord>(kBlockRows);
  std::size_t count = 0;
  std::string results;
  std::vector<std::string> told;

  void work(const RowReader& rows, const BatchWriterFactory& writerFor) {
    results.clear();
    told.clear();
    link::Output out([this](std::string_view chunk) {
      results += chunk;
      return 0;
    });
    const std::unique_ptr<link::BatchWriter> writer = writerFor(out);
    RangeModel ranges;
    link::LinkTexts texts;
    for (std::size_t i = 0; i < count; ++i) {
      std::string line = rows.take(records[i], *writer, ranges, texts);
      if (!line.empty()) told.push_back(std::move(line));
    }
    out.flush();
  }
};

class Batch {
 public:
  Batch(const std::string& path, const link::LinkTexts& given) : path_(path), given_(given) {}

  // A source that fails is a mistake, as a file that cannot be opened is.
  template <typename Read>
  auto readOrMistake(Read read) {
    try {
      return read();
    } catch (const ReadError& error) {
      throw link::UsageError(inputNamed(path_) + ": cannot read it: " + error.what());
    }
  }

  int run(const BatchWriterFactory& writerFor, link::Output& out,
          const std::function<void(const std::string&)>& tell) {
    std::unique_ptr<ByteSource> source = readOrMistake([&] { return openSource(path_); });
    CsvReader reader(*source);
    CsvRecord record;
    const bool any = readOrMistake([&] { return reader.next(record); });
    const auto names = optionNames();
    if (any && record.fault) {
      throw link::UsageError(
          inputNamed(path_) + ": " +
          link::headerFaultText(
              {link::HeaderFault::kBrokenHeader, 0, {}, csvFaultText(*record.fault)}));
    }
    auto columns = link::columnsOf(any ? &record.fields : nullptr, names);
    if (const auto* fault = std::get_if<link::HeaderFault>(&columns)) {
      throw link::UsageError(inputNamed(path_) + ": " + link::headerFaultText(*fault));
    }
    checkOptions(std::get<std::vector<std::size_t>>(columns));
    const RowReader rows(path_, given_, std::get<std::vector<std::size_t>>(std::move(columns)));

    const std::unique_ptr<link::BatchWriter> writer = writerFor(out);
    writer->header();
    if (workerCount() > 1) return inBlocks(reader, rows, writerFor, out, tell);

    bool allGood = true;
    RangeModel ranges;
    link::LinkTexts texts;
    while (readOrMistake([&] { return reader.next(record); })) {
      if (record.empty()) continue;  // a spreadsheet's empty row
      const std::string line = rows.take(record, *writer, ranges, texts);
      if (line.empty()) continue;
      allGood = false;
      out.flush();  // the results before the mistake first
      tell(line);
    }
    return allGood ? 0 : kBadRowsStatus;
  }

 private:
  // Blocks of rows read here, worked out on the workers and written here in the order of the
  // rows: while one wave of blocks is worked out, the next is read.
  int inBlocks(CsvReader& reader, const RowReader& rows, const BatchWriterFactory& writerFor,
               link::Output& out, const std::function<void(const std::string&)>& tell) {
    const unsigned workers = workerCount();
    std::array<std::vector<Block>, 2> waves = {std::vector<Block>(workers),
                                               std::vector<Block>(workers)};
    bool more = true;
    // Fills a wave's blocks with the next rows and returns how many blocks have rows. It stops
    // early where the input would wait, so that the rows that came have their results at once;
    // it waits only when `wait` says so, and then only for the wave's first row.
    const auto read = [&](std::vector<Block>& wave, bool wait) {
      std::size_t filled = 0;
      for (Block& block : wave) {
        block.count = 0;
        bool stop = false;
        while (more && block.count < kBlockRows) {
          const bool first = filled == 0 && block.count == 0;
          if (reader.wouldWait() && !(wait && first)) {
            stop = true;
            break;
          }
          more = readOrMistake([&] { return reader.next(block.records[block.count]); });
          if (more && !block.records[block.count].empty()) ++block.count;
        }
        if (block.count > 0) ++filled;
        if (stop || block.count < kBlockRows) break;
      }
      return filled;
    };
    const auto start = [&](std::vector<Block>& wave, std::size_t filled) {
      std::vector<std::future<void>> done;
      for (std::size_t i = 0; i < filled; ++i) {
        done.push_back(std::async(std::launch::async, [&, i] { wave[i].work(rows, writerFor); }));
      }
      return done;
    };
    bool allGood = true;
    std::size_t filled = read(waves[0], true);
    for (std::size_t current = 0; filled > 0 || more; current = 1 - current) {
      std::vector<std::future<void>> done = start(waves[current], filled);
      std::size_t next = read(waves[1 - current], false);
      for (std::size_t i = 0; i < done.size(); ++i) {
        done[i].get();
        const Block& block = waves[current][i];
        out.write(block.results);
        if (block.told.empty()) continue;
        allGood = false;
        out.flush();
        for (const std::string& line : block.told) tell(line);
      }
      // Nothing is left in flight: wait for the input now.
      if (next == 0 && more) {
        out.flush();
        next = read(waves[1 - current], true);
      }
      filled = next;
    }
    return allGood ? 0 : kBadRowsStatus;
  }

  // Every option once: a column of the file or given on the command line, never both.
  void checkOptions(const std::vector<std::size_t>& columns) const {
    for (const link::LinkOption& option : link::linkOptions()) {
      const auto number = static_cast<std::size_t>(option.number);
      const bool column = std::find(columns.begin(), columns.end(), number) != columns.end();
      const auto& text = given_[number];
      if (column && text) {
        throw link::UsageError(link::ValueMistake{std::string(option.name), *text,
                                                  "also a column of " + inputNamed(path_)});
      }
      if (!column && !text) {
        throw link::UsageError("--" + std::string(option.name) +
                               ": required option missing, nor a column of " + inputNamed(path_));
      }
    }
  }

  const std::string& path_;
  const link::LinkTexts& given_;
};

}  // namespace

int runBatch(const std::string& path, const link::LinkTexts& given,
             const BatchWriterFactory& writerFor, link::Output& out,
             const std::function<void(const std::string& line)>& tell) {
  return Batch(path, given).run(writerFor, out, tell);
}

}  // namespace skaldor::cli
