/*
 * Turns the texts of the form's fields into shown figures, CSV and map files by way of the link
 * layer, and describes the form's fields, units and labels to the page. A single link goes through
 * workOut: readForm reads the fields, readReachFields adds the distance or sites, figuresOf
 * computes, and the figures become shown texts; workOutMap carries the same result on to a writer.
 * Sweep and solve hand over the raw texts instead and turn the exceptions that come back into
 * reasons. Nothing is kept between calls.
 */
#include "web/link_form.h"

#include <optional>

#include "console/calculator_layout.h"
#include "link/link.h"
#include "link/number_text.h"
#include "link/output.h"
#include "link/reach.h"
#include "link/reach_report.h"
#include "link/report_csv.h"
#include "link/report_geojson.h"
#include "link/report_kml.h"
#include "link/result_figures.h"
#include "link/sites.h"
#include "link/solve.h"
#include "link/sweep.h"
#include "link/usage_error.h"
#include "model/link_parameters.h"
#include "model/units.h"
#include "units/input_units.h"
#include "units/metric.h"

namespace skaldor::web {
namespace {

// "Range (mi.) = " without its " = ".
std::string withoutEquals(const std::string& label) {
  // The label has to end in kEquals: its length is cut off without a look at what stands there.
  return label.substr(0, label.size() - layout::kEquals.size());
}

// The texts of the filled-in fields as the command line's options.
link::LinkTexts givenTexts(const FieldTexts& texts) {
  link::LinkTexts given;
  for (std::size_t slot = 0; slot < texts.size(); ++slot) {
    // An empty field stays unset, so the link layer sees an option that was not given, not one
    // with an empty value.
    if (!texts[slot].empty()) given[slot] = texts[slot];
  }
  return given;
}

// What `write` writes, as one text.
template <typename Write>
std::string written(Write write) {
  std::string text;
  link::Output out([&text](std::string_view chunk) {
    text.append(chunk);
    return 0;
  });
  write(out);
  // Whatever `out` still holds has to reach `text` before `text` is returned.
  out.flush();
  return text;
}

// The label of a result figure by its name in the data formats.
std::string resultLabel(std::string_view name) {
  if (name == "system_gain") return figureLabel(Figure::kSystemGain);
  if (name == "range") return figureLabel(Figure::kRange);
  if (name == "range_km") return figureLabel(Figure::kRange, kMetricUnits);
  if (name == "additional_gain") return figureLabel(Figure::kAdditionalGain);
  // A figure with no label above goes by its data name, so a new one still gets a heading.
  return std::string(name);
}

// The reason a value was refused for, beside its field: its reason alone.
std::string reasonOf(const link::UsageError& error) {
  // An error that carries no refused value has no separate reason, so its whole message is shown.
  return error.refused ? error.refused->reason : error.what();
}

// The reach fields' options, in the form's order: the distance, then the sites.
std::array<std::string_view, kReachFieldCount> reachOptions() {
  // The position here is also the index into ReachTexts and ReachOutcome::reason, and
  // reachFields() lists its fields in the same order; a change of order has to be made in all of
  // them.
  return {link::kDistanceName, link::kSiteOptions[0], link::kSiteOptions[1]};
}

// The link of the fields, with the reach they give, and each refused value's reason; a link only
// when every field is filled in and taken.
struct FormLink {
  link::Link link;
  bool complete = true;
};

// Reads every field even after one is refused, so that each shows its own reason at once. The
// option's number is the slot in the texts, the reasons and the gains alike.
FormLink readForm(const FieldTexts& texts, LinkOutcome& outcome) {
  FormLink form;
  for (const link::LinkOption& option : link::linkOptions()) {
    const auto slot = static_cast<std::size_t>(option.number);
    const std::string& text = texts[slot];
    // An empty field is unfinished, not wrong: it holds back the figures but gets no reason.
    if (text.empty()) {
      form.complete = false;
      continue;
    }
    try {
      link::readOption(form.link, option.number, text);
      // The gain is there to show only once readOption has taken the value. Number 0 is the
      // frequency, which has no gain of its own.
      if (option.number != 0) outcome.gain[slot] = link::shownFigure(form.link.table.gain[slot]);
    } catch (const link::UsageError& error) {
      outcome.reason[slot] = reasonOf(error);
      form.complete = false;
    }
  }
  return form;
}

// The reach the fields give, none for empty fields. Each value is read alone first, so that
// each field shows its own reason; then together, for what is wrong only in their company (a
// distance with sites, one site alone), whose reason goes beside the field the command line
// names. Returns false when a value was refused.
bool readReachFields(const ReachTexts& texts, const link::Geodesic& geodesic,
                     std::optional<link::Reach>& reach, ReachOutcome& outcome) {
  const std::array<std::string_view, kReachFieldCount> options = reachOptions();
  bool taken = true;
  link::ReachTexts given;
  for (std::size_t field = 0; field < kReachFieldCount; ++field) {
    if (texts[field].empty()) continue;
    try {
      if (field == 0) {
        // The value read is dropped here: the call is made for the UsageError it throws on a bad
        // text. readReach reads the kept texts again below.
        link::readDistance(options[field], texts[field]);
        given.distance = texts[field];
      } else {
        link::readSite(options[field], texts[field]);
        // Fields 1 and 2 are the sites, siteOptions 0 and 1.
        given.siteOptions[field - 1] = texts[field];
      }
    } catch (const link::UsageError& error) {
      outcome.reason[field] = reasonOf(error);
      taken = false;
    }
  }
  // A refused text is not in `given`, so going on could add a false complaint: with one of two
  // sites refused, readReach would see one site alone.
  if (!taken) return false;
  try {
    reach = link::readReach(given, geodesic);
  } catch (const link::UsageError& error) {
    // Looks for the field whose option the error names. The loop stops at the last field at the
    // latest, so an error that names no option, or none of these, still has its reason shown
    // there. If options[1] is named, field 0 does not match and the search ends at field 1.
    std::size_t field = 0;
    while (field + 1 < kReachFieldCount &&
           (!error.refused || options[field] != error.refused->option)) {
      ++field;
    }
    outcome.reason[field] = reasonOf(error);
    return false;
  }
  return true;
}

void showReach(const link::Reach& reach, const LinkMargin& margin, ReachOutcome& outcome) {
  outcome.asked = true;
  outcome.sites = link::sitesSentence(reach, kCalculatorUnits);
  // Only kMargin has a figure to show, with its label; any other outcome is told as a sentence in
  // `words`, and the label and figure are left alone.
  if (margin.outcome == MarginOutcome::kMargin) {
    outcome.marginLabel = link::marginLabel(reach, kCalculatorUnits);
    outcome.margin = link::shownFigure(margin.marginDb);
  } else {
    outcome.words = link::marginSentence(reach, margin, kCalculatorUnits);
  }
  outcome.reachesLabel = link::kReachesTitle;
  outcome.reaches = link::reachesWord(margin.reaches);
  outcome.status = link::reachStatus(margin);
}

// The link and its figures when every field is taken.
struct WorkedLink {
  LinkOutcome outcome;
  link::Link link;
  // Empty when a field is missing or refused or the link layer refuses the whole link; workOutMap
  // goes by this.
  std::optional<link::LinkFigures> figures;
};

// Both pointers have to be given for the reach fields to be read; with either one null the link is
// worked out without a reach.
WorkedLink workOut(const FieldTexts& texts, const ReachTexts* reachTexts,
                   const link::Geodesic* geodesic) {
  WorkedLink worked;
  LinkOutcome& outcome = worked.outcome;
  FormLink form = readForm(texts, outcome);
  if (reachTexts != nullptr && geodesic != nullptr) {
    // readReachFields has to stand before the &&: the other way round, an incomplete form would
    // skip it and the reach fields would lose their reasons.
    form.complete =
        readReachFields(*reachTexts, *geodesic, form.link.reach, outcome.reach) && form.complete;
  }
  // The outcome still carries the gains and reasons of the fields read so far.
  if (!form.complete) return worked;
  try {
    const link::LinkFigures figures = link::figuresOf(form.link);
    outcome.computed = true;
    outcome.systemGain = link::shownFigure(figures.systemGain);
    outcome.range = link::shownFigure(figures.range.rangeMiles);
    outcome.rangeKm = link::shownRangeKm(figures);
    if (figures.showsAdditionalGain()) {
      outcome.additionalGain = link::shownFigure(figures.range.additionalGain);
    }
    if (form.link.reach && figures.margin) {
      showReach(*form.link.reach, *figures.margin, outcome.reach);
    }
    // Set last, so that figures are handed on only when everything above went through without a
    // UsageError.
    worked.figures = figures;
  } catch (const link::UsageError& error) {
    outcome.linkReason = error.what();
  }
  // Moved only now, because the figures and showReach above read form.link.
  worked.link = std::move(form.link);
  return worked;
}

}  // namespace

std::vector<FormField> formFields() {
  std::vector<FormField> fields;
  for (const link::LinkOption& option : link::linkOptions()) {
    FormField field;
    field.option = option.name;
    field.number = option.number;
    field.label = option.number == 0 ? figureLabel(Figure::kFrequency) : rowLabelOf(option.number);
    field.unit = link::unitSymbol(option.number);
    // The same lookup workOutSweep and workOutSolve make, so a field marked sweepable has a name
    // that both accept.
    field.sweepable = link::sweepableNumber(option.name).has_value();
    field.example = option.example;
    field.help = link::optionHelp(option.number);
    if (isLetterParameter(option.number)) {
      const std::vector<std::string_view> words = link::letterWords(option.number);
      const std::vector<std::string_view> answers = link::letterAnswers(option.number);
      // Answers and words are paired by position; the shorter list sets the end.
      for (std::size_t i = 0; i < answers.size() && i < words.size(); ++i) {
        const std::optional<float> gain = letterGain(option.number, answers[i]);
        field.letters.push_back({answers[i], words[i], gain ? link::shownFigure(*gain) : ""});
      }
    } else {
      for (const InputUnit& unit : unitsOf(link::quantityOf(option.number))) {
        // `units` leaves out the other spellings of a unit, while `spellings` takes them all, so a
        // text ending in any of them can be recognised.
        if (!unit.otherSpelling) field.units.push_back(unit.symbol);
        field.spellings.push_back(unit.symbol);
      }
    }
    fields.push_back(std::move(field));
  }
  return fields;
}

// The screen layout's labels lose their " = "; the kilometre label comes from figureLabel and is
// used as it stands.
ResultNames resultNames() {
  const layout::ResultLabels labels;
  return {withoutEquals(labels.range), figureLabel(Figure::kRange, kMetricUnits),
          withoutEquals(labels.systemGain), withoutEquals(labels.additionalGain)};
}

std::vector<SweepColumn> sweepColumns() {
  // The gain column's name lacks its front part, which is the swept option: height2 makes it
  // height2_gain_shown.
  std::vector<SweepColumn> columns = {{"_gain_shown", figureLabel(Figure::kGainLoss), true}};
  // Default figures will do, as only their names are read: range_km becomes the column
  // range_km_shown.
  for (const link::ResultFigure& figure : link::resultFigures(link::LinkFigures{})) {
    columns.push_back({std::string(figure.name) + "_shown", resultLabel(figure.name), false});
  }
  return columns;
}

std::vector<std::string_view> rangeUnits() {
  std::vector<std::string_view> units;
  for (const InputUnit& unit : unitsOf(Quantity::kDistance)) {
    if (!unit.otherSpelling) units.push_back(unit.symbol);
  }
  return units;
}

std::vector<ReachField> reachFields() {
  std::vector<ReachField> fields;
  const std::array<std::string_view, kReachFieldCount> options = reachOptions();
  fields.push_back({options[0], "Distance", link::distanceHelp(), link::distanceUnitSymbols()});
  for (std::size_t site = 0; site < link::kSiteOptions.size(); ++site) {
    // options[0] is the distance, so site 0 takes options[1] and is titled "Site 1 (LAT,LON)". A
    // site has no units to choose from.
    fields.push_back({options[site + 1],
                      "Site " + std::to_string(site + 1) + " (LAT,LON)",
                      link::siteHelp(site),
                      {}});
  }
  return fields;
}

LinkOutcome workOutLink(const FieldTexts& texts) {
  return workOut(texts, nullptr, nullptr).outcome;
}

LinkOutcome workOutLink(const FieldTexts& texts, const ReachTexts& reach,
                        const link::Geodesic& geodesic) {
  return workOut(texts, &reach, &geodesic).outcome;
}

// workOutMap compares its format with these same constants; a format added here needs a branch
// there, or its map comes back empty.
std::vector<MapFormat> mapFormats() {
  return {{link::kGeoJsonFormat, "GeoJSON", link::kGeoJsonFormat, link::kGeoJsonMediaType},
          {link::kKmlFormat, "KML", link::kKmlFormat, link::kKmlMediaType}};
}

std::string workOutMap(const FieldTexts& texts, const ReachTexts& reach,
                       const link::Geodesic& geodesic, std::string_view format) {
  const WorkedLink worked = workOut(texts, &reach, &geodesic);
  // An empty text stands for no map, be it for want of figures or, at the end, for an unknown
  // format.
  if (!worked.figures) return {};
  const link::Link& link = worked.link;
  const link::LinkFigures& figures = *worked.figures;
  if (format == link::kGeoJsonFormat) {
    return written(
        [&](link::Output& out) { link::writeRangeGeoJson(out, link, figures, geodesic); });
  }
  if (format == link::kKmlFormat) {
    return written([&](link::Output& out) { link::writeRangeKml(out, link, figures, geodesic); });
  }
  return {};
}

SweepOutcome workOutSweep(const FieldTexts& texts, const SweepRequest& request) {
  SweepOutcome outcome;
  const std::optional<int> number = link::sweepableNumber(request.parameter);
  // A name that cannot be swept gives neither CSV nor reason.
  if (!number) return outcome;
  try {
    const link::Sweep sweep =
        link::runSweep(givenTexts(texts), *number, {request.from, request.to, request.step});
    outcome.csv = written([&sweep](link::Output& out) { link::writeSweepCsv(out, sweep); });
  } catch (const link::UsageError& error) {
    outcome.reason = error.what();
  }
  return outcome;
}

SolveOutcome workOutSolve(const FieldTexts& texts, std::string_view parameter,
                          const std::string& range) {
  SolveOutcome outcome;
  const std::optional<int> number = link::sweepableNumber(parameter);
  if (!number) return outcome;
  link::LinkTexts given = givenTexts(texts);
  // Cleared after the copy, so the caller's texts keep the field; a sweep, by contrast, passes the
  // swept field's text along.
  given[static_cast<std::size_t>(*number)].reset();  // the value to find
  try {
    const link::Solve solve = link::runSolve(given, *number, range);
    outcome.csv = written([&solve](link::Output& out) { link::writeSolveCsv(out, solve); });
  } catch (const link::UsageError& error) {
    outcome.mistake = true;
    outcome.reason = error.what();
  } catch (const link::NoBoundary& none) {
    // The request was understood but has no value to give: `mistake` stays false and `status`
    // tells which case it is. Callers have to look at `mistake` first, since `status` is 0 after a
    // refusal too.
    outcome.status = none.status;
    outcome.reason = none.what();
  }
  return outcome;
}

}  // namespace skaldor::web
