#include <nlohmann/json.hpp>

#include "cli/link_options.h"
#include "cli/number_text.h"
#include "cli/reports.h"
#include "console/float_chars.h"
#include "model/link_parameters.h"

namespace skaldor::cli {
namespace {

using Json = nlohmann::ordered_json;

// The float as the double that its shortest text names, so that the JSON number is written with
// those digits rather than the 17 of the float's exact binary value.
Json number(float value) {
  const std::string text = shortestText(value);
  double shortest = 0.0;
  readDouble(text.data(), text.data() + text.size(), shortest);
  return shortest;
}

Json figure(float value) {
  return Json{{"shown", shownFigure(value)}, {"value", number(value)}};
}

void addResults(Json& object, const LinkFigures& figures) {
  object["systemGain"] = figure(figures.systemGain);
  object["range"] = figure(figures.range.rangeMiles);
  Json& additional = object["additionalGain"] = figure(figures.range.additionalGain);
  // The screen shows no additional gain while the link has margin.
  if (!figures.showsAdditionalGain()) additional["shown"] = nullptr;
}

Json parameter(const Link& link, int i) {
  const auto slot = static_cast<std::size_t>(i);
  Json item = {{"number", i},
               {"option", linkOption(i).name},
               {"label", rowLabelOf(i)},
               {"entry", link.entry[slot]}};
  if (!isLetterParameter(i)) item["value"] = number(link.table.normalisedEntry[slot]);
  item["gain"] = figure(link.table.gain[slot]);
  return item;
}

Json frequency(const Link& link) {
  return Json{{"entry", link.entry[0]}, {"value", number(link.frequencyMhz)}};
}

// A point's own dump(2), its lines shifted right by the four columns of its place in "points".
void appendIndented(std::string& text, const std::string& item) {
  for (const char c : item) {
    text += c;
    if (c == '\n') text += "    ";
  }
}

}  // namespace

std::string rangeJson(const Link& link, const LinkFigures& figures) {
  Json out = {{"frequency", frequency(link)}, {"parameters", Json::array()}};
  for (int i = 1; i <= kParameterCount; ++i) out["parameters"].push_back(parameter(link, i));
  addResults(out, figures);
  return out.dump(2) + "\n";
}

std::string sweepJson(const Sweep& sweep) {
  const LinkOption& swept = linkOption(sweep.number);
  Json out = {{"parameter", swept.name},
              {"unit", unitSymbol(sweep.number)},
              {"from", number(sweep.from)},
              {"to", number(sweep.to)},
              {"step", number(sweep.step)}};
  if (sweep.number != 0) out["frequency"] = frequency(sweep.link);
  out["parameters"] = Json::array();
  for (int i = 1; i <= kParameterCount; ++i) {
    if (i != sweep.number) out["parameters"].push_back(parameter(sweep.link, i));
  }
  // A sweep may hold 100,000 points: rather than build them all as one document, write the head
  // and then each point in turn, indented as one document's dump(2) would indent them.
  out["points"] = Json::array();
  std::string text = out.dump(2);
  text.resize(text.size() - std::string_view("[]\n}").size());
  text += "[";
  std::string separator = "\n    ";
  for (const SweepPoint& point : sweep.points) {
    Json item = {{"value", number(point.value)}};
    if (sweep.number != 0) item["gain"] = figure(point.gain);
    addResults(item, point.figures);
    text += separator;
    appendIndented(text, item.dump(2));
    separator = ",\n    ";
  }
  text += sweep.points.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return text;
}

}  // namespace skaldor::cli
