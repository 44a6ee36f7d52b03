/*
 * Writes a range or a sweep as CSV: a title record, then one record of values for a range or one
 * for each point of a sweep. Titles and values are added by separate calls, so each column added
 * to one must be added to the other at the same place. A range has 37 columns: the frequency,
 * three for each of the ten parameters and six results.
 */
#include <string_view>
#include <utility>
#include <vector>

#include "cli/link_options.h"
#include "cli/number_text.h"
#include "cli/reports.h"
#include "model/link_parameters.h"

namespace skaldor::cli {
namespace {

// Quotes a field only if it holds a comma, a quote or a line break, and doubles inner quotes: a"b
// becomes "a""b".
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
    // The flag covers an empty first field, which leaves line_ empty yet still needs a comma after
    // it.
    if (!line_.empty() || started_) line_ += ',';
    started_ = true;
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
  std::string finish() {
    started_ = false;
    // The exchange empties line_, so the same Record can start the next row, as the sweep does.
    return std::exchange(line_, std::string()) + "\r\n";
  }

 private:
  std::string line_;
  bool started_ = false;
};

void addResultTitles(Record& record) {
  record.addFigureTitles("system_gain");
  record.addFigureTitles("range");
  record.addFigureTitles("additional_gain");
}

void addResults(Record& record, const LinkFigures& figures) {
  record.addFigure(figures.systemGain);
  record.addFigure(figures.range.rangeMiles);
  // The screen shows no additional gain while the link has margin.
  record.add(figures.showsAdditionalGain() ? shownFigure(figures.range.additionalGain) : "");
  record.add(shortestText(figures.range.additionalGain));
}

}  // namespace

void writeRangeCsv(Output& out, const Link& link, const LinkFigures& figures) {
  Record titles;
  Record values;
  titles.add("frequency");
  values.add(typedText(link.frequencyMhz));
  for (int i = 1; i <= kParameterCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    const std::string name(linkOption(i).name);
    titles.add(name);
    // A letter parameter gives its entry as text, as it has no number to print.
    values.add(isLetterParameter(i) ? link.entry[slot] : typedText(link.value[slot]));
    titles.addFigureTitles(name + "_gain");
    values.addFigure(link.table.gain[slot]);
  }
  addResultTitles(titles);
  addResults(values, figures);
  out.write(titles.finish());
  out.write(values.finish());
}

void writeSweepCsv(Output& out, const Sweep& sweep) {
  // Comes before the first write, so if it throws, no title record has gone out.
  sweep.check();
  const std::string name(linkOption(sweep.number).name);
  // The frequency has no gain of its own, so its sweep has 7 columns instead of 9; titles and
  // points both test this flag.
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
