#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/json_writer.h"
#include "link/link_options.h"
#include "link/number_text.h"
#include "link/report_json.h"
#include "link/result_figures.h"
#include "model/link_parameters.h"

namespace skaldor::link {
namespace {

using Layout = JsonWriter::Layout;

// The layout of the JSON documents: 2 since members are named in snake_case, as CSV's columns,
// and the range comes in kilometres too. A script may rely on a layout of the same version.
constexpr int kJsonLayoutVersion = 2;

// A value that was typed or swept in the form the other formats write it (100000, not 1e+05),
// with the ".0" that every JSON number of the program has after a whole number.
void writeTyped(JsonWriter& json, std::string_view name, std::string typed) {
  if (typed.find_first_of(".e") == std::string::npos) typed += ".0";
  json.key(name);
  json.rawNumber(typed);
}

void writeTypedNumber(JsonWriter& json, std::string_view name, float value) {
  writeTyped(json, name, typedText(value));
}

void writeText(JsonWriter& json, std::string_view name, std::string_view text) {
  json.key(name);
  json.string(text);
}

void writeInteger(JsonWriter& json, std::string_view name, std::int64_t value) {
  json.key(name);
  json.integer(value);
}

void writeNumber(JsonWriter& json, std::string_view name, float value) {
  json.key(name);
  json.number(value);
}

// A figure as the screen shows it and as the stored float; without its shown text where the
// screen shows none.
void writeFigure(JsonWriter& json, std::string_view name, float value, bool shown = true) {
  json.key(name);
  json.beginObject();
  json.key("shown");
  if (shown) {
    json.string(shownFigure(value));
  } else {
    json.null();
  }
  writeNumber(json, "value", value);
  json.endObject();
}

void writeResults(JsonWriter& json, const LinkFigures& figures) {
  for (const ResultFigure& figure : resultFigures(figures)) {
    writeFigure(json, figure.name, figure.value, figure.shown);
  }
}

// The parameters' labels, made once: every row of a file of links has them all.
const std::string& labelOf(int number) {
  static const std::array<std::string, kLinkOptionCount> kLabels = [] {
    std::array<std::string, kLinkOptionCount> labels;
    for (int i = 1; i <= kParameterCount; ++i) labels[static_cast<std::size_t>(i)] = rowLabelOf(i);
    return labels;
  }();
  return kLabels[static_cast<std::size_t>(number)];
}

void writeParameter(JsonWriter& json, const Link& link, int i) {
  const auto slot = static_cast<std::size_t>(i);
  json.beginObject();
  writeInteger(json, "number", i);
  writeText(json, "option", linkOption(i).name);
  writeText(json, "label", labelOf(i));
  writeText(json, "entry", link.entry[slot]);
  if (!isLetterParameter(i)) {
    writeTyped(json, "value", typedTextOf(link.entry[slot], link.value[slot]));
  }
  writeFigure(json, "gain", link.table.gain[slot]);
  json.endObject();
}

void writeFrequency(JsonWriter& json, const Link& link) {
  json.key(linkOption(0).name);
  json.beginObject();
  writeText(json, "entry", link.entry[0]);
  writeTyped(json, "value", typedTextOf(link.entry[0], link.frequencyMhz));
  json.endObject();
}

// The fixed parameters, all but `skipped` (-1 for none).
void writeParameters(JsonWriter& json, const Link& link, int skipped) {
  json.key("parameters");
  json.beginArray();
  for (int i = 1; i <= kParameterCount; ++i) {
    if (i != skipped) writeParameter(json, link, i);
  }
  json.endArray();
}

// The members of a link: its frequency, its parameters and its figures.
void writeLink(JsonWriter& json, const Link& link, const LinkFigures& figures) {
  writeFrequency(json, link);
  writeParameters(json, link, -1);
  writeResults(json, figures);
}

// One line of JSON per row of the input: the row's number and its link, or its mistake. Each
// line is made in the same text and written whole.
class JsonBatch : public BatchWriter {
 public:
  explicit JsonBatch(Output& out) : out_(out) {}

  void result(std::size_t row, const Link& link, const LinkFigures& figures) override {
    beginLine(row);
    writeLink(json_, link, figures);
    endLine();
  }

  void mistake(std::size_t row, const RowMistake& mistake) override {
    beginLine(row);
    json_.key("error");
    json_.beginObject();
    writeText(json_, "message", mistake.message);
    if (mistake.refused) {
      writeText(json_, "option", mistake.refused->option);
      writeText(json_, "value", mistake.refused->value);
      writeText(json_, "reason", mistake.refused->reason);
    }
    json_.endObject();
    endLine();
  }

 private:
  void beginLine(std::size_t row) {
    json_.clear();
    json_.beginObject();
    writeInteger(json_, "layout_version", kJsonLayoutVersion);
    writeInteger(json_, "row", static_cast<std::int64_t>(row));
  }

  void endLine() {
    json_.endObject();
    json_.endLine();
    out_.write(json_.text());
  }

  Output& out_;
  JsonWriter json_{Layout::kOneLine};
};

}  // namespace

std::unique_ptr<BatchWriter> makeJsonBatch(Output& out) {
  return std::make_unique<JsonBatch>(out);
}

void writeRangeJson(Output& out, const Link& link, const LinkFigures& figures) {
  JsonWriter json(Layout::kIndented);
  json.beginObject();
  writeInteger(json, "layout_version", kJsonLayoutVersion);
  writeLink(json, link, figures);
  json.endObject();
  json.endLine();
  out.write(json.text());
}

void writeSolveJson(Output& out, const Solve& solve) {
  JsonWriter json(Layout::kIndented);
  json.beginObject();
  writeInteger(json, "layout_version", kJsonLayoutVersion);
  json.key("solve");
  json.beginObject();
  writeText(json, "parameter", linkOption(solve.number).name);
  writeText(json, "unit", unitSymbol(solve.number));
  writeText(json, "bound", solve.solution.moreGivesMore ? "least" : "greatest");
  writeNumber(json, "target_range", solve.targetMiles);
  writeTypedNumber(json, "value", solve.solution.value);
  writeTypedNumber(json, "short_value", solve.solution.shortValue);
  writeNumber(json, "short_range", solve.shortMiles);
  json.endObject();
  writeLink(json, solve.link, solve.figures);
  json.endObject();
  json.endLine();
  out.write(json.text());
}

void writeSweepJson(Output& out, const Sweep& sweep) {
  sweep.check();
  const LinkOption& swept = linkOption(sweep.number);
  JsonWriter json(Layout::kIndented);
  json.beginObject();
  writeInteger(json, "layout_version", kJsonLayoutVersion);
  writeText(json, "parameter", swept.name);
  writeText(json, "unit", unitSymbol(sweep.number));
  writeTypedNumber(json, "from", sweep.from);
  writeTypedNumber(json, "to", sweep.to);
  writeTypedNumber(json, "step", sweep.step);
  // The unit of the three above when it is not the calculator's.
  json.key("given_unit");
  if (sweep.unit != nullptr) {
    json.string(sweep.unit->symbol);
  } else {
    json.null();
  }
  if (sweep.number != 0) writeFrequency(json, sweep.link);
  writeParameters(json, sweep.link, sweep.number);
  json.key("points");
  json.beginArray();
  // Written a point at a time: a sweep's points are never held.
  sweep.forEachPoint([&](const SweepPoint& point) {
    json.beginObject();
    writeTypedNumber(json, "value", point.value);
    if (sweep.number != 0) writeFigure(json, "gain", point.gain);
    writeResults(json, point.figures);
    json.endObject();
    out.write(json.text());
    json.clear();
  });
  json.endArray();
  json.endObject();
  json.endLine();
  out.write(json.text());
}

}  // namespace skaldor::link
