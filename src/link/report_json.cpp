#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "link/json_writer.h"
#include "link/link_options.h"
#include "link/number_text.h"
#include "link/report_json.h"
#include "link/result_fields.h"
#include "link/result_figures.h"
#include "model/link_parameters.h"

namespace skaldor::link {
namespace {

using Layout = JsonWriter::Layout;

// The layout of the JSON documents: 2 since members are named in snake_case, as CSV's columns,
// and the range comes in kilometres too; 3 where a link is asked to reach a distance or a row
// keeps its own columns, which add members. A script may rely on a layout of the same version.
constexpr int kJsonLayoutVersion = 2;
constexpr int kExtendedLayoutVersion = 3;

int layoutVersion(const RowLayout& layout) {
  return layout.extended() ? kExtendedLayoutVersion : kJsonLayoutVersion;
}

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

// A result's figure: its shown text, or null where the screen shows none, and its value, or null
// for a range in km too far for a float.
void writeResultFigure(JsonWriter& json, const ResultFigure& figure) {
  json.key(figure.name);
  json.beginObject();
  json.key("shown");
  if (figure.shown) {
    json.string(*figure.shown);
  } else {
    json.null();
  }
  if (figure.value) {
    writeNumber(json, "value", *figure.value);
  } else {
    json.key("value");
    json.null();
  }
  json.endObject();
}

void writeResults(JsonWriter& json, const LinkFigures& figures) {
  for (const ResultFigure& figure : resultFigures(figures)) writeResultFigure(json, figure);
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

// Plain decimal digits as a JSON number, with the ".0" the library writes after a whole one.
void writePlainNumber(JsonWriter& json, std::string_view name, const std::string& digits) {
  json.key(name);
  json.rawNumber(digits.find_first_of(".e") == std::string::npos ? digits + ".0" : digits);
}

// What the layout adds after a link's figures: the sites, the distance to reach and the margin
// at it, each null for a row without them, and the row's kept columns by name.
void writeReach(JsonWriter& json, const Link* link, const LinkFigures* figures,
                const RowLayout& layout, KeptFields kept) {
  const Reach* reach = link != nullptr && link->reach ? &*link->reach : nullptr;
  if (layout.sites) {
    for (std::size_t i = 0; i < kCoordinateColumns.size(); ++i) {
      if (reach != nullptr && reach->sites) {
        writePlainNumber(json, kCoordinateColumns[i], reach->sites->coordinates[i]);
      } else {
        json.key(kCoordinateColumns[i]);
        json.null();
      }
    }
  }
  if (layout.distance) {
    const LinkMargin* margin =
        reach != nullptr && figures != nullptr && figures->margin ? &*figures->margin : nullptr;
    if (margin != nullptr) {
      writeNumber(json, kDistanceName, reach->distance.miles);
      writeNumber(json, "distance_km", reach->distance.kilometres);
    } else {
      for (const std::string_view name : {kDistanceName, std::string_view("distance_km")}) {
        json.key(name);
        json.null();
      }
    }
    for (const bool gainNeeded : {true, false}) {
      const std::string_view name = gainNeeded ? "gain_needed" : "margin";
      if (margin != nullptr && margin->outcome == MarginOutcome::kMargin) {
        writeFigure(json, name, gainNeeded ? margin->neededGain : margin->marginDb);
      } else {
        json.key(name);
        json.beginObject();
        json.key("shown");
        json.null();
        json.key("value");
        json.null();
        json.endObject();
      }
    }
    json.key("reaches");
    if (margin != nullptr) {
      json.boolean(margin->reaches);
    } else {
      json.null();
    }
    json.key("margin_status");
    if (margin != nullptr) {
      json.string(marginStatusName(margin->outcome));
    } else {
      json.null();
    }
  }
  if (layout.kept.empty()) return;
  json.key("kept");
  json.beginObject();
  for (std::size_t i = 0; i < layout.kept.size(); ++i) {
    json.key(layout.kept[i]);
    if (i < kept.size()) {
      json.string(kept[i]);
    } else {
      json.null();
    }
  }
  json.endObject();
}

// The members of a link: its frequency, its parameters and its figures; then what the layout
// adds.
void writeLink(JsonWriter& json, const Link& link, const LinkFigures& figures,
               const RowLayout& layout = {}, KeptFields kept = {}) {
  writeFrequency(json, link);
  writeParameters(json, link, -1);
  writeResults(json, figures);
  writeReach(json, &link, &figures, layout, kept);
}

// One line of JSON per row of the input: the row's number and its link, or its mistake. Each
// line is made in the same text and written whole.
class JsonBatch : public BatchWriter {
 public:
  JsonBatch(Output& out, RowLayout layout) : out_(out), layout_(std::move(layout)) {}

  void result(std::size_t row, const Link& link, const LinkFigures& figures,
              KeptFields kept) override {
    beginLine(row);
    writeLink(json_, link, figures, layout_, kept);
    endLine();
  }

  void mistake(std::size_t row, const RowMistake& mistake, KeptFields kept) override {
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
    // The kept columns alone, so that the row can still be told apart.
    writeReach(json_, nullptr, nullptr, RowLayout{false, false, layout_.kept}, kept);
    endLine();
  }

 private:
  void beginLine(std::size_t row) {
    json_.clear();
    json_.beginObject();
    writeInteger(json_, "layout_version", layoutVersion(layout_));
    writeInteger(json_, "row", static_cast<std::int64_t>(row));
  }

  void endLine() {
    json_.endObject();
    json_.endLine();
    out_.write(json_.text());
  }

  Output& out_;
  RowLayout layout_;
  JsonWriter json_{Layout::kOneLine};
};

}  // namespace

std::unique_ptr<BatchWriter> makeJsonBatch(Output& out, const RowLayout& layout) {
  return std::make_unique<JsonBatch>(out, layout);
}

void writeRangeJson(Output& out, const Link& link, const LinkFigures& figures) {
  JsonWriter json(Layout::kIndented);
  const RowLayout layout = layoutOf(link);
  json.beginObject();
  writeInteger(json, "layout_version", layoutVersion(layout));
  writeLink(json, link, figures, layout);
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
