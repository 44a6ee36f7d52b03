#include <string_view>
#include <utility>
#include <vector>

#include "cli/link_options.h"
#include "cli/number_text.h"
#include "cli/reports.h"
#include "model/link_parameters.h"

namespace skaldor::cli {
namespace {

std::string field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// Builds one record at a time; records end in CRLF.
class Record {
 public:
  void add(std::string_view text) {
    if (!line_.empty() || started_) line_ += ',';
    started_ = true;
    ++fields_;
    line_ += field(text);
  }
  // A figure twice: as the screen shows it (trimmed) and as the stored float.
  void addFigure(float value) {
    add(shownFigure(value));
    add(shortestText(value));
  }
  void addFigureTitles(std::string_view name) {
    add(std::string(name) + "_shown");
    add(name);
  }
  // How many fields the record has so far.
  std::size_t fields() const { return fields_; }
  std::string finish() {
    fields_ = 0;
    started_ = false;
    return std::exchange(line_, std::string()) + "\r\n";
  }

 private:
  std::string line_;
  bool started_ = false;
  std::size_t fields_ = 0;
};

void addResultTitles(Record& record) {
  record.addFigureTitles("system_gain");
  record.addFigureTitles("range");
  record.addFigureTitles("range_km");
  record.addFigureTitles("additional_gain");
}

void addResults(Record& record, const LinkFigures& figures) {
  record.addFigure(figures.systemGain);
  record.addFigure(figures.range.rangeMiles);
  record.addFigure(figures.rangeKilometres);
  // The screen shows no additional gain while the link has margin.
  record.add(figures.showsAdditionalGain() ? shownFigure(figures.range.additionalGain) : "");
  record.add(shortestText(figures.range.additionalGain));
}

// The columns of a link: its options, their gains and its figures.
void addLinkTitles(Record& titles) {
  titles.add("frequency");
  for (int i = 1; i <= kParameterCount; ++i) {
    const std::string name(linkOption(i).name);
    titles.add(name);
    titles.addFigureTitles(name + "_gain");
  }
  addResultTitles(titles);
}

void addLink(Record& values, const Link& link, const LinkFigures& figures) {
  values.add(typedText(link.frequencyMhz));
  for (int i = 1; i <= kParameterCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    values.add(isLetterParameter(i) ? link.entry[slot] : typedText(link.value[slot]));
    values.addFigure(link.table.gain[slot]);
  }
  addResults(values, figures);
}

// One record per row of the input: its number, its link's columns and an error column, empty
// but for a row that has a mistake, whose other columns are empty.
class CsvBatch : public BatchWriter {
 public:
  explicit CsvBatch(Output& out) : out_(out) {
    Record titles;
    titles.add("row");
    addLinkTitles(titles);
    titles.add("error");
    columns_ = titles.fields();
    out_.write(titles.finish());
  }

  void result(std::size_t row, const Link& link, const LinkFigures& figures) override {
    record_.add(std::to_string(row));
    addLink(record_, link, figures);
    record_.add("");
    out_.write(record_.finish());
  }

  void mistake(std::size_t row, const RowMistake& mistake) override {
    record_.add(std::to_string(row));
    for (std::size_t i = 2; i < columns_; ++i) record_.add("");
    record_.add(mistake.message);
    out_.write(record_.finish());
  }

 private:
  Output& out_;
  Record record_;
  std::size_t columns_ = 0;
};

}  // namespace

void writeRangeCsv(Output& out, const Link& link, const LinkFigures& figures) {
  Record titles;
  Record values;
  addLinkTitles(titles);
  addLink(values, link, figures);
  out.write(titles.finish());
  out.write(values.finish());
}

void writeSolveCsv(Output& out, const Solve& solve) {
  Record titles;
  Record values;
  const auto column = [&](std::string_view title, const std::string& value) {
    titles.add(title);
    values.add(value);
  };
  column("solved", std::string(linkOption(solve.number).name));
  column("bound", solve.solution.moreGivesMore ? "least" : "greatest");
  column("target_range", shortestText(solve.targetMiles));
  column("solved_value", typedText(solve.solution.value));
  column("short_value", typedText(solve.solution.shortValue));
  column("short_range", shortestText(solve.shortMiles));
  addLinkTitles(titles);
  addLink(values, solve.link, solve.figures);
  out.write(titles.finish());
  out.write(values.finish());
}

std::unique_ptr<BatchWriter> makeCsvBatch(Output& out) {
  return std::make_unique<CsvBatch>(out);
}

void writeSweepCsv(Output& out, const Sweep& sweep) {
  sweep.check();
  const std::string name(linkOption(sweep.number).name);
  const bool hasGain = sweep.number != 0;
  Record record;
  record.add(name);
  if (hasGain) record.addFigureTitles(name + "_gain");
  addResultTitles(record);
  out.write(record.finish());
  sweep.forEachPoint([&](const SweepPoint& point) {
    record.add(typedText(point.value));
    if (hasGain) record.addFigure(point.gain);
    addResults(record, point.figures);
    out.write(record.finish());
  });
}

}  // namespace skaldor::cli
