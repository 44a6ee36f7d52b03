#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "console/float_chars.h"
#include "link/link_options.h"
#include "link/number_text.h"
#include "link/report_json.h"
#include "link/result_fields.h"
#include "link/result_figures.h"
#include "model/link_parameters.h"

namespace skaldor::link {
namespace {

using Json = nlohmann::ordered_json;

// The layout of the JSON documents: 2 since members are named in snake_case, as CSV's columns,
// and the range comes in kilometres too; 3 where a link is asked to reach a distance or a row
// keeps its own columns, which add members. A script may rely on a layout of the same version.
constexpr int kJsonLayoutVersion = 2;
constexpr int kExtendedLayoutVersion = 3;

int layoutVersion(const RowLayout& layout) {
  return layout.extended() ? kExtendedLayoutVersion : kJsonLayoutVersion;
}

// Writes one JSON document as it goes, laid out as the library's dump(2) lays out a whole one:
// the structure here, each name and value spelled by the library.
class JsonWriter {
 public:
  // Compact: all on one line, without blanks, as a line of JSON Lines is.
  explicit JsonWriter(Output& out, bool compact = false) : out_(out), compact_(compact) {}

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }

  // The name of the next member of the open object.
  void key(std::string_view name) {
    nextElement();
    writeString(name);
    out_.write(compact_ ? ":" : ": ");
    afterKey_ = true;
  }

  void text(std::string_view text) {
    beforeValue();
    writeString(text);
  }
  void null() {
    beforeValue();
    out_.write("null");
  }
  // A number already spelled as JSON.
  void rawNumber(std::string_view text) {
    beforeValue();
    out_.write(text);
  }

  // A whole value in one go: a number, a text or a small object.
  void value(const Json& item) {
    beforeValue();
    if (compact_) return out_.write(item.dump());
    std::string text = item.dump(2);
    const std::string indent(indentation(), ' ');
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      text.insert(at + 1, indent);
    }
    out_.write(text);
  }

  void member(std::string_view name, const Json& item) {
    key(name);
    value(item);
  }

  // Ends the document.
  void finish() { out_.write("\n"); }

 private:
  // Printable ASCII that needs no escape is written as it is, between quotes; any other text is
  // spelled, and its UTF-8 checked, by the library.
  void writeString(std::string_view text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
      return c >= ' ' && c <= '~' && c != '"' && c != '\\';
    });
    if (!plain) return out_.write(Json(text).dump());
    out_.write("\"");
    out_.write(text);
    out_.write("\"");
  }

  std::size_t indentation() const { return 2 * open_.size(); }

  // Before a member of an object or an element of an array: the comma after the one before, and
  // the element's own line.
  void nextElement() {
    if (!open_.back()) out_.write(",");
    open_.back() = false;
    writeLineStart();
  }

  // A new line, indented to the depth of the open objects and arrays.
  void writeLineStart() {
    if (compact_) return;
    out_.write("\n");
    out_.write(std::string(indentation(), ' '));
  }

  void beforeValue() {
    if (afterKey_) {
      afterKey_ = false;
    } else if (!open_.empty()) {
      nextElement();
    }
  }

  void open(char bracket) {
    beforeValue();
    out_.write(std::string_view(&bracket, 1));
    open_.push_back(true);
  }

  void close(char bracket) {
    const bool empty = open_.back();
    open_.pop_back();
    if (!empty) writeLineStart();
    out_.write(std::string_view(&bracket, 1));
  }

  Output& out_;
  bool compact_;
  std::vector<bool> open_;  // per open object or array: whether it is still empty
  bool afterKey_ = false;
};

// The float as the double that its shortest text names, so that the JSON number is written with
// those digits rather than the 17 of the float's exact binary value.
Json number(float value) {
  const std::string text = shortestText(value);
  double shortest = 0.0;
  readDouble(text.data(), text.data() + text.size(), shortest);
  return shortest;
}

// A value that was typed or swept, as the other formats write it (100000, not 1e+05), with the
// ".0" the library writes after a whole number.
std::string typedNumber(float value) {
  std::string text = typedText(value);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// A figure as the screen shows it and as the stored float; without its shown text where the
// screen shows none.
void writeFigure(JsonWriter& json, std::string_view name, float value, bool shown = true) {
  json.key(name);
  json.beginObject();
  json.key("shown");
  if (shown) {
    json.text(shownFigure(value));
  } else {
    json.null();
  }
  json.key("value");
  json.value(number(value));
  json.endObject();
}

// A result's figure: its shown text, or null where the screen shows none, and its value, or null
// for a range in km too far for a float.
void writeResultFigure(JsonWriter& json, const ResultFigure& figure) {
  json.key(figure.name);
  json.beginObject();
  json.key("shown");
  if (figure.shown) {
    json.text(*figure.shown);
  } else {
    json.null();
  }
  json.key("value");
  if (figure.value) {
    json.value(number(*figure.value));
  } else {
    json.null();
  }
  json.endObject();
}

void writeResults(JsonWriter& json, const LinkFigures& figures) {
  for (const ResultFigure& figure : resultFigures(figures)) writeResultFigure(json, figure);
}

void writeTypedNumber(JsonWriter& json, std::string_view name, float value) {
  json.key(name);
  json.rawNumber(typedNumber(value));
}

void writeParameter(JsonWriter& json, const Link& link, int i) {
  const auto slot = static_cast<std::size_t>(i);
  json.beginObject();
  json.member("number", i);
  json.member("option", linkOption(i).name);
  json.member("label", rowLabelOf(i));
  json.member("entry", link.entry[slot]);
  if (!isLetterParameter(i)) writeTypedNumber(json, "value", link.value[slot]);
  writeFigure(json, "gain", link.table.gain[slot]);
  json.endObject();
}

void writeFrequency(JsonWriter& json, const Link& link) {
  json.key(linkOption(0).name);
  json.beginObject();
  json.member("entry", link.entry[0]);
  writeTypedNumber(json, "value", link.frequencyMhz);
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

std::string_view marginStatus(MarginOutcome outcome) {
  switch (outcome) {
    case MarginOutcome::kMargin:
      break;
    case MarginOutcome::kWithinFloor:
      return "within_floor";
    case MarginOutcome::kOutOfReach:
      return "out_of_reach";
  }
  return "margin";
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
      json.member(kDistanceName, number(reach->distance.miles));
      json.member("distance_km", number(reach->distance.kilometres));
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
      json.rawNumber(margin->reaches ? "true" : "false");
    } else {
      json.null();
    }
    json.key("margin_status");
    if (margin != nullptr) {
      json.text(marginStatus(margin->outcome));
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
      json.text(kept[i]);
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

// One line of JSON per row of the input: the row's number and its link, or its mistake.
class JsonBatch : public BatchWriter {
 public:
  JsonBatch(Output& out, RowLayout layout) : out_(out), layout_(std::move(layout)) {}

  void result(std::size_t row, const Link& link, const LinkFigures& figures,
              KeptFields kept) override {
    JsonWriter json(out_, /*compact=*/true);
    json.beginObject();
    json.member("layout_version", layoutVersion(layout_));
    json.member("row", row);
    writeLink(json, link, figures, layout_, kept);
    json.endObject();
    json.finish();
  }

  void mistake(std::size_t row, const RowMistake& mistake, KeptFields kept) override {
    JsonWriter json(out_, /*compact=*/true);
    json.beginObject();
    json.member("layout_version", layoutVersion(layout_));
    json.member("row", row);
    json.key("error");
    json.beginObject();
    json.member("message", mistake.message);
    if (mistake.refused) {
      json.member("option", mistake.refused->option);
      json.member("value", mistake.refused->value);
      json.member("reason", mistake.refused->reason);
    }
    json.endObject();
    // The kept columns alone, so that the row can still be told apart.
    writeReach(json, nullptr, nullptr, RowLayout{false, false, layout_.kept}, kept);
    json.endObject();
    json.finish();
  }

 private:
  Output& out_;
  RowLayout layout_;
};

}  // namespace

std::unique_ptr<BatchWriter> makeJsonBatch(Output& out, const RowLayout& layout) {
  return std::make_unique<JsonBatch>(out, layout);
}

void writeRangeJson(Output& out, const Link& link, const LinkFigures& figures) {
  JsonWriter json(out);
  const RowLayout layout = layoutOf(link);
  json.beginObject();
  json.member("layout_version", layoutVersion(layout));
  writeLink(json, link, figures, layout);
  json.endObject();
  json.finish();
}

void writeSolveJson(Output& out, const Solve& solve) {
  JsonWriter json(out);
  json.beginObject();
  json.member("layout_version", kJsonLayoutVersion);
  json.key("solve");
  json.beginObject();
  json.member("parameter", linkOption(solve.number).name);
  json.member("unit", unitSymbol(solve.number));
  json.member("bound", solve.solution.moreGivesMore ? "least" : "greatest");
  json.member("target_range", number(solve.targetMiles));
  writeTypedNumber(json, "value", solve.solution.value);
  writeTypedNumber(json, "short_value", solve.solution.shortValue);
  json.member("short_range", number(solve.shortMiles));
  json.endObject();
  writeLink(json, solve.link, solve.figures);
  json.endObject();
  json.finish();
}

void writeSweepJson(Output& out, const Sweep& sweep) {
  sweep.check();
  const LinkOption& swept = linkOption(sweep.number);
  JsonWriter json(out);
  json.beginObject();
  json.member("layout_version", kJsonLayoutVersion);
  json.member("parameter", swept.name);
  json.member("unit", unitSymbol(sweep.number));
  writeTypedNumber(json, "from", sweep.from);
  writeTypedNumber(json, "to", sweep.to);
  writeTypedNumber(json, "step", sweep.step);
  // The unit of the three above when it is not the calculator's.
  json.key("given_unit");
  if (sweep.unit != nullptr) {
    json.text(sweep.unit->symbol);
  } else {
    json.null();
  }
  if (sweep.number != 0) writeFrequency(json, sweep.link);
  writeParameters(json, sweep.link, sweep.number);
  json.key("points");
  json.beginArray();
  sweep.forEachPoint([&](const SweepPoint& point) {
    json.beginObject();
    writeTypedNumber(json, "value", point.value);
    if (sweep.number != 0) writeFigure(json, "gain", point.gain);
    writeResults(json, point.figures);
    json.endObject();
  });
  json.endArray();
  json.endObject();
  json.finish();
}

}  // namespace skaldor::link
