/*
 * Passes a link's results to a FieldSink one field at a time, each with its name. visitLinkFields
 * gives the options with their gains and then the result figures; visitReachFields adds what the
 * layout asks for. A missing value is still visited, through none(), so the names and their order
 * do not depend on which values a row has. The names put together from parts are kept in static
 * arrays, so the views handed to a sink stay valid after the call.
 */
#include "link/result_fields.h"

#include <array>
#include <string>

#include "link/number_text.h"
#include "link/result_figures.h"
#include "model/link_parameters.h"

namespace skaldor::link {
namespace {

// The three names of a parameter's fields, made once: its value, and its gain as shown and as
// stored.
struct ParameterNames {
  std::string value;
  std::string gainShown;
  std::string gain;
};

// Indexed by the option's number, not by its place in the list, so each number must be below
// kLinkOptionCount. An option "loss1" gives "loss1", "loss1_gain_shown" and "loss1_gain".
const std::array<ParameterNames, kLinkOptionCount>& parameterNames() {
  static const std::array<ParameterNames, kLinkOptionCount> names = [] {
    std::array<ParameterNames, kLinkOptionCount> made;
    for (const LinkOption& option : linkOptions()) {
      const std::string name(option.name);
      made[static_cast<std::size_t>(option.number)] = {name, name + "_gain_shown", name + "_gain"};
    }
    return made;
  }();
  return names;
}

// A result figure's fields, "range_shown" and "range", made once per figure.
const ParameterNames& resultNames(std::string_view name) {
  static const std::array<ParameterNames, 4> names = [] {
    std::array<ParameterNames, 4> made;
    // Only the names are read here, so figures with default values will do.
    const auto figures = resultFigures(LinkFigures{});
    for (std::size_t i = 0; i < made.size(); ++i) {
      const std::string figure(figures[i].name);
      // `value` is the key searched for below, and `gain` names the stored float; for a result
      // figure the two are the same.
      made[i] = {figure, figure + "_shown", figure};
    }
    return made;
  }();
  for (const ParameterNames& made : names) {
    if (made.value == name) return made;
  }
  return names.front();
}

// A figure twice: as the screen shows it (trimmed) and as the stored float.
void figure(FieldSink& sink, std::string_view shownName, std::string_view name, float value,
            bool shown = true) {
  if (shown) {
    sink.text(shownName, shownFigure(value));
  } else {
    sink.none(shownName);
  }
  sink.number(name, shortestText(value));
}

// The sites need a link, a reach and sites within it; if one is absent, every coordinate column is
// visited without a value. The coordinates go out as the texts kept with the sites, and their
// order must be that of kCoordinateColumns.
void visitSites(const Link* link, FieldSink& sink) {
  const SitesWithTexts* sites =
      link != nullptr && link->reach && link->reach->sites ? &*link->reach->sites : nullptr;
  for (std::size_t i = 0; i < kCoordinateColumns.size(); ++i) {
    if (sites != nullptr) {
      sink.number(kCoordinateColumns[i], sites->coordinates[i]);
    } else {
      sink.none(kCoordinateColumns[i]);
    }
  }
}

void visitMargin(const Link* link, const LinkFigures* figures, FieldSink& sink) {
  const bool has = link != nullptr && link->reach && figures != nullptr && figures->margin;
  if (!has) {
    // The same eight names, in the same order, as the path below visits. A field added to one must
    // be added to the other, or the columns of rows with and without a margin no longer line up.
    for (const std::string_view name :
         {kDistanceName, std::string_view("distance_km"), std::string_view("gain_needed_shown"),
          std::string_view("gain_needed"), std::string_view("margin_shown"),
          std::string_view("margin"), std::string_view("reaches"),
          std::string_view("margin_status")}) {
      sink.none(name);
    }
    return;
  }
  const Distance& distance = link->reach->distance;
  const LinkMargin& margin = *figures->margin;
  sink.number(kDistanceName, shortestText(distance.miles));
  sink.number("distance_km", shortestText(distance.kilometres));
  // Only kMargin has a needed gain and a margin to tell. The other outcomes leave those four
  // fields without a value but still give `reaches` and the status.
  const bool found = margin.outcome == MarginOutcome::kMargin;
  if (found) {
    figure(sink, "gain_needed_shown", "gain_needed", margin.neededGain);
    figure(sink, "margin_shown", "margin", margin.marginDb);
  } else {
    for (const std::string_view name :
         {"gain_needed_shown", "gain_needed", "margin_shown", "margin"}) {
      sink.none(name);
    }
  }
  sink.boolean("reaches", margin.reaches);
  sink.text("margin_status", marginStatusName(margin.outcome));
}

}  // namespace

std::string_view marginStatusName(MarginOutcome outcome) {
  // There is no default, so a compiler can warn about an outcome not handled; kMargin leaves the
  // switch for the return at the end.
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

void visitResultFields(const LinkFigures& figures, FieldSink& sink) {
  for (const ResultFigure& result : resultFigures(figures)) {
    const auto& names = resultNames(result.name);
    // Text and value are tested apart, as either can be there without the other: an additional
    // gain that is not shown still has its float.
    if (result.shown) {
      sink.text(names.gainShown, *result.shown);
    } else {
      sink.none(names.gainShown);
    }
    // A range in km too far for a float has its shown text and no value.
    if (result.value) {
      sink.number(names.gain, shortestText(*result.value));
    } else {
      sink.none(names.gain);
    }
  }
}

void visitLinkFields(const Link& link, const LinkFigures& figures, FieldSink& sink) {
  const auto& names = parameterNames();
  // Slot 0 is the frequency, which has a value but no gain fields. The parameters follow from slot
  // 1.
  sink.number(names[0].value, typedTextOf(link.entry[0], link.frequencyMhz));
  for (int i = 1; i <= kParameterCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    // A letter must go out as text: a sink may write a number's text unquoted.
    if (isLetterParameter(i)) {
      sink.text(names[slot].value, link.entry[slot]);
    } else {
      sink.number(names[slot].value, typedTextOf(link.entry[slot], link.value[slot]));
    }
    figure(sink, names[slot].gainShown, names[slot].gain, link.table.gain[slot]);
  }
  visitResultFields(figures, sink);
}

void visitReachFields(const Link* link, const LinkFigures* figures, const RowLayout& layout,
                      KeptFields kept, FieldSink& sink) {
  if (layout.sites) visitSites(link, sink);
  if (layout.distance) visitMargin(link, figures, sink);
  // The layout sets the number of columns. With three kept columns and one field, the last two
  // have no value; with no fields, none of the three has.
  for (std::size_t i = 0; i < layout.kept.size(); ++i) {
    if (i < kept.size()) {
      sink.text(layout.kept[i], kept[i]);
    } else {
      sink.none(layout.kept[i]);
    }
  }
}

RowLayout layoutOf(const Link& link) {
  RowLayout layout;
  layout.distance = link.reach.has_value();
  // Sites are part of a reach, so `sites` is set only where `distance` is. The kept columns stay
  // empty, as a single link has none.
  layout.sites = link.reach && link.reach->sites;
  return layout;
}

}  // namespace skaldor::link
