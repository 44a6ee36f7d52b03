#include <string_view>
#include <utility>
#include <vector>

#include "link/link_options.h"
#include "link/number_text.h"
#include "link/report_csv.h"
#include "link/result_figures.h"
#include "link/visible_text.h"
#include "model/link_parameters.h"

namespace skaldor::link {
namespace {

// The field as RFC 4180 writes it: quoted, its quotes doubled, when it holds a comma, a quote or
// a line end.
void appendField(std::string& line, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    line += text;
    return;
  }
  line += '"';
  for (const char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

// Builds one record at a time, in a line that keeps its room from record to record; records end
// in CRLF.
class Record {
 public:
  void add(std::string_view text) {
    separate();
    appendField(line_, text);
  }
  // A number's text, which never needs quoting.
  void addNumber(std::string_view text) {
    separate();
    line_ += text;
  }
  // A figure twice: as the screen shows it (trimmed) and as the stored float.
  void addFigure(float value) {
    addNumber(shownFigure(value));
    addNumber(shortestText(value));
  }
  void addFigureTitles(std::string_view name) {
    add(std::string(name) + "_shown");
    add(name);
  }
  // How many fields the record has so far.
  std::size_t fields() const { return fields_; }
  // The record with its line end; the next one starts empty.
  std::string_view finish() {
    line_ += "\r\n";
    finished_ = true;
    return line_;
  }

 private:
  void separate() {
    if (finished_) {
      line_.clear();
      fields_ = 0;
      finished_ = false;
    }
    if (fields_ > 0) line_ += ',';
    ++fields_;
  }

  std::string line_;
  bool finished_ = false;
  std::size_t fields_ = 0;
};

void addResultTitles(Record& record) {
  for (const ResultFigure& figure : resultFigures(LinkFigures{})) {
    record.addFigureTitles(figure.name);
  }
}

void addResults(Record& record, const LinkFigures& figures) {
  for (const ResultFigure& figure : resultFigures(figures)) {
    record.addNumber(figure.shown ? *figure.shown : "");
    record.addNumber(figure.value ? shortestText(*figure.value) : "");
  }
}

// The columns of a link: its options, their gains and its figures.
void addLinkTitles(Record& titles) {
  titles.add(linkOption(0).name);
  for (int i = 1; i <= kParameterCount; ++i) {
    const std::string name(linkOption(i).name);
    titles.add(name);
    titles.addFigureTitles(name + "_gain");
  }
  addResultTitles(titles);
}

void addLink(Record& values, const Link& link, const LinkFigures& figures) {
  values.addNumber(typedTextOf(link.entry[0], link.frequencyMhz));
  for (int i = 1; i <= kParameterCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    if (isLetterParameter(i)) {
      values.add(link.entry[slot]);
    } else {
      values.addNumber(typedTextOf(link.entry[slot], link.value[slot]));
    }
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
    header_ = titles.finish();
  }

  void header() override { out_.write(header_); }

  void result(std::size_t row, const Link& link, const LinkFigures& figures) override {
    record_.addNumber(std::to_string(row));
    addLink(record_, link, figures);
    record_.addNumber("");
    out_.write(record_.finish());
  }

  void mistake(std::size_t row, const RowMistake& mistake) override {
    record_.addNumber(std::to_string(row));
    for (std::size_t i = 2; i < columns_; ++i) record_.addNumber("");
    // A file read back in a terminal or a spreadsheet gets no control byte from a value, as
    // standard error and text get none: escaped the same way.
    record_.add(visibleText(mistake.message));
    out_.write(record_.finish());
  }

 private:
  Output& out_;
  Record record_;
  std::size_t columns_ = 0;
  std::string header_;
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
    record.addNumber(typedText(point.value));
    if (hasGain) record.addFigure(point.gain);
    addResults(record, point.figures);
    out.write(record.finish());
  });
}

}  // namespace skaldor::link
