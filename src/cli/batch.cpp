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
#include "link/kept_columns.h"
#include "link/usage_error.h"
#include "platform/address_space.h"
#include "platform/processors.h"

namespace skaldor::cli {
namespace {

// Rows per block, and the most blocks worked out at once: enough to keep the cores busy, few
// enough that the blocks in memory stay small (a block's results are about 100 kB of CSV).
constexpr std::size_t kBlockRows = 256;
// A block's results are kept to about this many bytes: a map's rows are far longer than CSV's.
constexpr std::size_t kBlockBytes = std::size_t{100} * 1024;
constexpr unsigned kMostWorkers = 8;
// A worker's stack where the address space is limited: a row's work needs a few kB of it.
constexpr std::size_t kWorkerStackBytes = std::size_t{256} * 1024;

// The names a column may have, by index: the link's options in their order, then the distance
// and the sites' coordinates, then the kept columns.
constexpr std::size_t kDistanceColumn = link::kLinkOptionCount;
constexpr std::size_t kFirstCoordinate = kDistanceColumn + 1;
constexpr std::size_t kFirstKept = kFirstCoordinate + link::kCoordinateColumns.size();

std::vector<std::string_view> columnNames(const std::vector<std::string>& kept) {
  std::vector<std::string_view> names(kFirstKept);
  for (const link::LinkOption& option : link::linkOptions()) {
    names[static_cast<std::size_t>(option.number)] = option.name;
  }
  names[kDistanceColumn] = link::kDistanceName;
  for (std::size_t i = 0; i < link::kCoordinateColumns.size(); ++i) {
    names[kFirstCoordinate + i] = link::kCoordinateColumns[i];
  }
  names.insert(names.end(), kept.begin(), kept.end());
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

// What one row needs while it is worked out, kept from row to row for its room.
struct RowScratch {
  link::LinkTexts texts;
  link::ReachTexts reach;
  std::vector<std::string> kept;
};

// What standard error says when a person is to type the links.
constexpr const char* kTypedInputHint =
    "reading links from the terminal, a header row first; Ctrl+D ends them";

// How rows become results: the columns of the header and the options given beside them.
class RowReader {
 public:
  RowReader(std::string path, const link::LinkTexts& given, const BatchReach& reach,
            std::vector<std::size_t> columns, link::RowLayout layout)
      : path_(std::move(path)),
        given_(given),
        reach_(reach),
        columns_(std::move(columns)),
        layout_(std::move(layout)) {}

  const link::RowLayout& layout() const { return layout_; }

  // Hands the record's result or mistake to the writer; returns the mistake's line for standard
  // error, empty when the row gave a link.
  std::string take(const CsvRecord& record, link::BatchWriter& writer, RangeModel& ranges,
                   RowScratch& scratch) const {
    std::optional<link::RowMistake> mistake;
    std::string fault = recordFault(record);
    scratch.kept.clear();
    if (fault.empty()) {
      link::LinkTexts& texts = scratch.texts;
      texts = given_;
      scratch.reach = reach_.given;
      for (std::size_t i = 0; i < columns_.size(); ++i) {
        const std::size_t column = columns_[i];
        if (column < kDistanceColumn) {
          texts[column] = record.fields[i];
        } else if (column == kDistanceColumn) {
          scratch.reach.distance = record.fields[i];
        } else if (column < kFirstKept) {
          scratch.reach.coordinates[column - kFirstCoordinate] = record.fields[i];
        } else {
          scratch.kept.push_back(record.fields[i]);
        }
      }
      const link::RowReach reach{layout_.distance ? &scratch.reach : nullptr, reach_.geodesic,
                                 scratch.kept};
      mistake = link::workOutRow(record.row, texts, writer, ranges, reach);
      if (!mistake) return {};
    } else {
      mistake = link::RowMistake{std::move(fault), std::nullopt};
      writer.mistake(record.row, *mistake, scratch.kept);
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
  const BatchReach& reach_;
  std::vector<std::size_t> columns_;
  link::RowLayout layout_;
};

// Rows worked out apart from the others: their results in a text of their own, their mistakes'
// lines beside it.
struct Block {
  std::vector<CsvRecord> records = std::vector<CsvRecord>(kBlockRows);
  std::size_t count = 0;
  std::string results;
  std::vector<std::string> told;
  bool follows = false;  // rows of earlier blocks come before these in the output

  void work(const RowReader& rows, const BatchWriterFactory& writerFor) {
    results.clear();
    told.clear();
    link::Output out([this](std::string_view chunk) {
      results += chunk;
      return 0;
    });
    const std::unique_ptr<link::BatchWriter> writer = writerFor(out, rows.layout());
    if (follows) writer->followEarlierRows();
    RangeModel ranges;
    RowScratch scratch;
    for (std::size_t i = 0; i < count; ++i) {
      std::string line = rows.take(records[i], *writer, ranges, scratch);
      if (!line.empty()) told.push_back(std::move(line));
    }
    out.flush();
  }
};

class Batch {
 public:
  Batch(const std::string& path, const link::LinkTexts& given, const BatchReach& reach)
      : path_(path), given_(given), reach_(reach) {}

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
    const std::vector<std::string_view> names = columnNames(reach_.kept);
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
    const auto& found = std::get<std::vector<std::size_t>>(columns);
    checkOptions(found);
    link::RowLayout layout = layoutOf(found);
    // The kept columns in the file's order, named as its header writes them.
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (found[i] >= kFirstKept) layout.kept.push_back(record.fields[i]);
    }
    const RowReader rows(path_, given_, reach_,
                         std::get<std::vector<std::size_t>>(std::move(columns)), layout);

    const std::unique_ptr<link::BatchWriter> writer = writerFor(out, rows.layout());
    blockRows_ = std::clamp<std::size_t>(kBlockBytes / writer->bytesPerRow(), 1, kBlockRows);
    writer->header();
    const int status = workOut(reader, rows, *writer, writerFor, out, tell);
    writer->footer();
    return status;
  }

 private:
  // Every row's result or mistake, on the workers where any will start.
  int workOut(CsvReader& reader, const RowReader& rows, link::BatchWriter& writer,
              const BatchWriterFactory& writerFor, link::Output& out,
              const std::function<void(const std::string&)>& tell) {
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
    return rowByRow(reader, rows, writer, out, tell);
  }

  // The rows worked out here, one by one, each result written at once.
  int rowByRow(CsvReader& reader, const RowReader& rows, link::BatchWriter& writer,
               link::Output& out, const std::function<void(const std::string&)>& tell) {
    bool allGood = true;
    RangeModel ranges;
    RowScratch scratch;
    CsvRecord record;
    while (next(reader, record, &out) == CsvReader::Next::kRecord) {
      if (record.empty()) continue;  // a spreadsheet's empty row
      const std::string line = rows.take(record, writer, ranges, scratch);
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
    while (block.count < blockRows_) {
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
        block.follows = started > 0;
        if (block.count > 0) workers.start(started++ % ring);
        if (block.count < blockRows_) break;  // the input waits, or it has ended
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

  bool hasColumn(const std::vector<std::size_t>& columns, std::size_t column) const {
    return std::find(columns.begin(), columns.end(), column) != columns.end();
  }

  // What the header and the options given beside it add to each row; throws UsageError for a
  // distance and sites together, a site given twice, half a site's coordinates, one site alone
  // and a kept column the header lacks.
  link::RowLayout layoutOf(const std::vector<std::size_t>& columns) const {
    const link::ReachTexts& given = reach_.given;
    const std::string file = inputNamed(path_);
    std::array<bool, 2> site{};
    for (std::size_t i = 0; i < site.size(); ++i) {
      const bool latitude = hasColumn(columns, kFirstCoordinate + 2 * i);
      const bool longitude = hasColumn(columns, kFirstCoordinate + 2 * i + 1);
      std::string pair(link::kCoordinateColumns[2 * i]);
      pair += " and ";
      pair += link::kCoordinateColumns[2 * i + 1];
      if (latitude != longitude) {
        std::string message = file + ": the columns ";
        message += pair;
        message += " come together, a site's latitude and longitude";
        throw link::UsageError(message);
      }
      if (latitude && given.siteOptions[i]) {
        std::string reason = "also the columns " + pair;
        reason += " of ";
        reason += file;
        throw link::UsageError(link::ValueMistake{std::string(link::kSiteOptions[i]),
                                                  *given.siteOptions[i], std::move(reason)});
      }
      site[i] = latitude || given.siteOptions[i].has_value();
    }
    const bool distanceColumn = hasColumn(columns, kDistanceColumn);
    if (distanceColumn && given.distance) {
      throw link::UsageError(link::ValueMistake{std::string(link::kDistanceName), *given.distance,
                                                "also a column of " + file});
    }
    if ((distanceColumn || given.distance) && (site[0] || site[1])) {
      throw link::UsageError(file +
                             ": a distance and sites together; the distance is the one between "
                             "the sites");
    }
    if (site[0] != site[1]) {
      const std::size_t missing = site[0] ? 1 : 0;
      throw link::UsageError(file + ": site " + std::to_string(2 - missing) +
                             " is given but not site " + std::to_string(missing + 1) + "; give --" +
                             std::string(link::kSiteOptions[missing]) + " or the columns " +
                             std::string(link::kCoordinateColumns[2 * missing]) + " and " +
                             std::string(link::kCoordinateColumns[2 * missing + 1]));
    }
    for (std::size_t i = 0; i < reach_.kept.size(); ++i) {
      if (!hasColumn(columns, kFirstKept + i)) {
        throw link::UsageError(link::ValueMistake{std::string(link::kKeepOption), reach_.kept[i],
                                                  "not a column of " + file});
      }
    }
    link::RowLayout layout;
    layout.sites = site[0];
    layout.distance = layout.sites || distanceColumn || given.distance.has_value();
    return layout;
  }

  // Every option once: a column of the file or given on the command line, never both.
  void checkOptions(const std::vector<std::size_t>& columns) const {
    std::vector<std::string> missing;
    for (const link::LinkOption& option : link::linkOptions()) {
      const auto number = static_cast<std::size_t>(option.number);
      const bool column = std::find(columns.begin(), columns.end(), number) != columns.end();
      const auto& text = given_[number];
      if (column && text) {
        throw link::UsageError(link::ValueMistake{std::string(option.name), *text,
                                                  "also a column of " + inputNamed(path_)});
      }
      if (!column && !text) missing.emplace_back(option.name);
    }
    if (!missing.empty()) {
      const std::string nor = missing.size() == 1 ? ", nor a column of " : ", nor columns of ";
      throw link::UsageError(link::missingText(missing, nor + inputNamed(path_)));
    }
  }

  const std::string& path_;
  const link::LinkTexts& given_;
  const BatchReach& reach_;
  std::size_t blockRows_ = kBlockRows;  // rows per block, for the size of the writer's rows
};

}  // namespace

int runBatch(const std::string& path, const link::LinkTexts& given, const BatchReach& reach,
             const BatchWriterFactory& writerFor, link::Output& out,
             const std::function<void(const std::string& line)>& tell) {
  return Batch(path, given, reach).run(writerFor, out, tell);
}

}  // namespace skaldor::cli
