#include <string_view>
#include <utility>
#include <vector>

#include "link/link_options.h"
#include "link/number_text.h"
#include "link/report_csv.h"
#include "link/result_fields.h"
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

// Fields into a record: numbers as they are, texts quoted where they need it, a field without a
// value empty.
class RecordFields : public FieldSink {
 public:
  explicit RecordFields(Record& record) : record_(record) {}
  void number(std::string_view, std::string_view text) override { record_.addNumber(text); }
  void text(std::string_view, std::string_view text) override { record_.add(text); }
  void boolean(std::string_view, bool value) override {
    record_.addNumber(value ? "true" : "false");
  }
  void none(std::string_view) override { record_.addNumber(""); }

 private:
  Record& record_;
};

// The fields' names into the header.
class TitleFields : public FieldSink {
 public:
  explicit TitleFields(Record& record) : record_(record) {}
  void number(std::string_view name, std::string_view) override { record_.add(name); }
  void text(std::string_view name, std::string_view) override { record_.add(name); }
  void boolean(std::string_view name, bool) override { record_.add(name); }
  void none(std::string_view name) override { record_.add(name); }

 private:
  Record& record_;
};

void addResultTitles(Record& record) {
  TitleFields titles(record);
  visitResultFields(LinkFigures{}, titles);
}

void addResults(Record& record, const LinkFigures& figures) {
  RecordFields fields(record);
  visitResultFields(figures, fields);
}

// The columns of a link: its options, their gains and its figures; then what the layout adds.
void addLinkTitles(Record& record, const RowLayout& layout) {
  TitleFields titles(record);
  visitLinkFields(Link{}, LinkFigures{}, titles);
  visitReachFields(nullptr, nullptr, layout, {}, titles);
}

void addLink(Record& record, const Link& link, const LinkFigures& figures, const RowLayout& layout,
             KeptFields kept) {
  RecordFields fields(record);
  visitLinkFields(link, figures, fields);
  visitReachFields(&link, &figures, layout, kept, fields);
}

// One record per row of the input: its number, its link's columns and an error column, empty
// but for a row that has a mistake, whose other columns are empty.
class CsvBatch : public BatchWriter {
 public:
  CsvBatch(Output& out, RowLayout layout) : out_(out), layout_(std::move(layout)) {
    Record titles;
    titles.add("row");
    addLinkTitles(titles, layout_);
    titles.add("error");
    columns_ = titles.fields();
    header_ = titles.finish();
  }

  void header() override { out_.write(header_); }

  void result(std::size_t row, const Link& link, const LinkFigures& figures,
              KeptFields kept) override {
    record_.addNumber(std::to_string(row));
    addLink(record_, link, figures, layout_, kept);
    record_.addNumber("");
    out_.write(record_.finish());
  }

  void mistake(std::size_t row, const RowMistake& mistake, KeptFields kept) override {
    record_.addNumber(std::to_string(row));
    // The kept columns stay beside an empty record, so that the row can still be told apart.
    const std::size_t empty = columns_ - 2 - layout_.kept.size();
    for (std::size_t i = 0; i < empty; ++i) record_.addNumber("");
    for (std::size_t i = 0; i < layout_.kept.size(); ++i) {
      record_.add(i < kept.size() ? std::string_view(kept[i]) : std::string_view());
    }
    // A file read back in a terminal or a spreadsheet gets no control byte from a value, as
    // standard error and text get none: escaped the same way.
    record_.add(visibleText(mistake.message));
    out_.write(record_.finish());
  }

 private:
  Output& out_;
  RowLayout layout_;
  Record record_;
  std::size_t columns_ = 0;
  std::string header_;
};

}  // namespace

void writeRangeCsv(Output& out, const Link& link, const LinkFigures& figures) {
  Record titles;
  Record values;
  const RowLayout layout = layoutOf(link);
  addLinkTitles(titles, layout);
  addLink(values, link, figures, layout, {});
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
  addLinkTitles(titles, RowLayout{});
  addLink(values, solve.link, solve.figures, RowLayout{}, {});
  out.write(titles.finish());
  out.write(values.finish());
}

std::unique_ptr<BatchWriter> makeCsvBatch(Output& out, const RowLayout& layout) {
  return std::make_unique<CsvBatch>(out, layout);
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
