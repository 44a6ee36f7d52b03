#include "cli/batch.h"

#include <algorithm>
#include <array>
#include <variant>
#include <vector>

#include "cli/csv_reader.h"
#include "cli/file_source.h"
#include "cli/worker_threads.h"
#include "link/batch_columns.h"
#include "link/batch_row.h"
#include "link/usage_error.h"
#include "platform/address_space.h"
#include "platform/processors.h"

namespace skaldor::cli {
namespace {

// Rows per block, and the most blocks worked out at once: enough to keep the cores busy, few
// enough that the blocks in memory stay small (a block's results are about 100 kB of CSV).
constexpr std::size_t kBlockRows = 256;
constexpr unsigned kMostWorkers = 8;
// A worker's stack where the address space is limited: a row's work needs a few kB of it.
constexpr std::size_t kWorkerStackBytes = std::size_t{256} * 1024;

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

// The threads worth starting: one per core this process may run on, at most kMostWorkers.
unsigned workersWanted() {
  return std::min(usableProcessors(), kMostWorkers);
}

// What standard error says when a person is to type the links.
constexpr const char* kTypedInputHint =
    "reading links from the terminal, a header row first; Ctrl+D ends them";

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
    if (source->isTerminal()) tell(kTypedInputHint);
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
    if (const unsigned wanted = workersWanted(); wanted > 1) {
      fitThreadsToAddressLimit(kWorkerStackBytes);
      std::vector<Block> blocks;
      WorkerThreads workers(wanted, std::size_t{2} * wanted,
                            [&](std::size_t slot) { blocks[slot].work(rows, writerFor); });
      // Where no thread would start, the rows are worked out here, one by one.
      if (workers.count() > 0) {
        blocks.resize(std::size_t{2} * workers.count());
        return inBlocks(reader, blocks, workers, out, tell);
      }
    }
    return rowByRow(reader, rows, *writer, out, tell);
  }

 private:
  // The rows worked out here, one by one, each result written at once.
  int rowByRow(CsvReader& reader, const RowReader& rows, link::BatchWriter& writer,
               link::Output& out, const std::function<void(const std::string&)>& tell) {
    bool allGood = true;
    RangeModel ranges;
    link::LinkTexts texts;
    CsvRecord record;
    while (next(reader, record, &out) == CsvReader::Next::kRecord) {
      if (record.empty()) continue;  // a spreadsheet's empty row
      const std::string line = rows.take(record, writer, ranges, texts);
      if (line.empty()) continue;
      allGood = false;
      out.flush();  // the results before the mistake first
      tell(line);
    }
    return allGood ? 0 : kBadRowsStatus;
  }

  // The next record. With `waitFor`, a record that has not all come is waited for, once what
  // `waitFor` holds is written out: whatever the input has given has its results before the
  // input is waited for. Without, kWouldWait.
  CsvReader::Next next(CsvReader& reader, CsvRecord& record, link::Output* waitFor) {
    return readOrMistake([&] {
      const CsvReader::Next got = reader.nextReady(record);
      if (got != CsvReader::Next::kWouldWait || waitFor == nullptr) return got;
      waitFor->flush();
      return reader.next(record) ? CsvReader::Next::kRecord : CsvReader::Next::kEnd;
    });
  }

  // Fills the block with the rows that have come, up to a block; with `waitFor`, waits for one
  // row when none has come (see next()). False at the end of the input.
  bool fill(Block& block, CsvReader& reader, link::Output* waitFor) {
    block.count = 0;
    while (block.count < kBlockRows) {
      CsvRecord& record = block.records[block.count];
      const CsvReader::Next got = next(reader, record, block.count == 0 ? waitFor : nullptr);
      if (got == CsvReader::Next::kEnd) return false;
      if (got == CsvReader::Next::kWouldWait) break;
      if (!record.empty()) ++block.count;
    }
    return true;
  }

  // Blocks of rows read here, worked out on the workers and written here in the order of the
  // rows. The ring holds two blocks per worker, so that while the workers are busy, the next
  // blocks are read; the input is waited for only when every block read is written.
  int inBlocks(CsvReader& reader, std::vector<Block>& blocks, WorkerThreads& workers,
               link::Output& out, const std::function<void(const std::string&)>& tell) {
    const std::size_t ring = blocks.size();
    std::size_t started = 0;  // blocks handed to the workers, counted from the first
    std::size_t written = 0;
    bool more = true;
    bool allGood = true;
    while (more || written < started) {
      while (more && started - written < ring) {
        Block& block = blocks[started % ring];
        more = fill(block, reader, started == written ? &out : nullptr);
        if (block.count > 0) workers.start(started++ % ring);
        if (block.count < kBlockRows) break;  // the input waits, or it has ended
      }
      if (written == started) continue;
      const std::size_t slot = written++ % ring;
      workers.finish(slot);
      const Block& block = blocks[slot];
      out.write(block.results);
      if (block.told.empty()) continue;
      allGood = false;
      out.flush();
      for (const std::string& line : block.told) tell(line);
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
