#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "cli/report_text.h"
#include "console/calculator_layout.h"
#include "console/number_format.h"
#include "link/link_options.h"
#include "link/number_text.h"
#include "link/reach_report.h"
#include "link/usage_error.h"
#include "link/visible_text.h"
#include "model/link_margin.h"
#include "model/link_parameters.h"
#include "model/numeric_error.h"
#include "model/range_model.h"
#include "model/units.h"
#include "units/metric.h"

namespace skaldor::cli {
namespace {

// Text for people stays within this many columns.
constexpr std::size_t kTextWidth = 80;

// Blanks up to the screen's column, as a tab on the screen would give.
void padTo(std::string& line, int column) {
  const auto width = static_cast<std::size_t>(column - 1);
  if (line.size() < width) line.resize(width, ' ');
}

// A figure in the units shown; one too large for a float there is a mistake, found before
// anything is written.
float shownValue(const ShownUnits& units, Quantity quantity, float value) {
  try {
    return units.figure(quantity, value);
  } catch (const NumericError&) {
    throw link::UsageError(link::ValueMistake{
        std::string(kUnitsOption), std::string(units.name),
        link::shortestText(value) + " " + std::string(kCalculatorUnits[quantity].symbol) +
            " is too large for single precision in " +
            std::string(units.system->operator[](quantity).symbol)});
  }
}

bool inMiles(const ShownUnits& units) {
  return units.system == &kCalculatorUnits;
}

// The range in the units shown, for a chart: in km past the largest float, in double.
double shownDistance(const ShownUnits& units, const link::LinkFigures& figures) {
  if (inMiles(units)) return figures.range.rangeMiles;
  if (figures.rangeKilometres) return *figures.rangeKilometres;
  return wideKilometresOf(figures.range.rangeMiles);
}

// The range in the units shown through the picture, as the results row shows it ("  19.1"), and
// trimmed, as a table's cell shows it ("19.1").
std::string distancePicture(const ShownUnits& units, const link::LinkFigures& figures) {
  return inMiles(units) ? formatPicture(figures.range.rangeMiles) : link::rangeKmPicture(figures);
}
std::string shownDistanceText(const ShownUnits& units, const link::LinkFigures& figures) {
  return inMiles(units) ? link::shownFigure(figures.range.rangeMiles) : link::shownRangeKm(figures);
}

// The results rows of the screen.
std::string rangeLines(const link::LinkFigures& figures, const ShownUnits& units) {
  const layout::ResultLabels labels(*units.system);
  std::string line;
  padTo(line, layout::kRangeColumn);
  line += labels.range + distancePicture(units, figures);
  padTo(line, layout::kSystemGainColumn);
  line += labels.systemGain + formatPicture(figures.systemGain) + "\n";
  if (figures.showsAdditionalGain()) {
    std::string additional;
    padTo(additional, layout::kAdditionalGainColumn);
    line += additional + labels.additionalGain + formatPicture(figures.range.additionalGain) + "\n";
  }
  return line;
}

std::string columnTitle(int number, const UnitSystem& units) {
  return number == 0 ? figureLabel(Figure::kFrequency, units) : rowLabelOf(number, units);
}

// A label's words and its unit on lines of their own, so that a table's columns stay narrow:
// "Range (mi.)" as "Range" over "(mi.)".
struct TwoLineTitle {
  std::string words;
  std::string unit;
};

TwoLineTitle twoLines(const std::string& label) {
  const std::size_t unit = label.rfind(" (");
  if (unit == std::string::npos) return {label, {}};
  return {label.substr(0, unit), label.substr(unit + 1)};
}

// A sweep's table: right-aligned columns two blanks apart, each as wide as its widest cell, under
// titles of two lines; and the chart under it. The first pass over the points measures the cells
// and the ranges, the second writes the rows and plots the chart.
class SweepTable {
 public:
  SweepTable(const link::Sweep& sweep, std::optional<ChartStyle> chart, const ShownUnits& units)
      : sweep_(sweep),
        hasGain_(sweep.number != 0),
        chartStyle_(chart),
        units_(units),
        quantity_(link::quantityOf(sweep.number)) {}

  void write(link::Output& out) {
    ChartExtent extent{sweep_.size()};
    bool first = true;
    const std::vector<TwoLineTitle> titles = makeTitles();
    std::vector<std::string> words;
    std::vector<std::string> unitLine;
    for (const TwoLineTitle& title : titles) {
      words.push_back(title.words);
      unitLine.push_back(title.unit);
    }
    measure(words);
    measure(unitLine);
    sweep_.forEachPoint([&](const link::SweepPoint& point) {
      measure(cellsOf(point));
      const double range = shownRange(point);
      if (first) extent.firstX = shown(point);
      extent.lowestY = first ? range : std::min(extent.lowestY, range);
      extent.highestY = first ? range : std::max(extent.highestY, range);
      extent.lastX = shown(point);
      first = false;
    });
    out.write(heading());
    writeRow(out, words);
    writeRow(out, unitLine);
    std::optional<Chart> chart;
    if (chartStyle_) chart.emplace(extent, *chartStyle_);
    sweep_.forEachPoint([&](const link::SweepPoint& point) {
      writeRow(out, cellsOf(point));
      if (chart) chart->add(shownRange(point));
    });
    if (chart) {
      out.write("\n");
      out.write(chart->draw(columnTitle(sweep_.number, *units_.system),
                            figureLabel(Figure::kRange, *units_.system)));
    }
  }

 private:
  float shown(float value) const { return shownValue(units_, quantity_, value); }
  // A point's value in the units shown: as the sweep runs it where it runs in that unit, so that
  // steps of 10.15 m show as 10.15, 20.3, 30.45.
  float shown(const link::SweepPoint& point) const {
    const bool inShownUnit =
        sweep_.unit != nullptr && sweep_.unit->symbol == (*units_.system)[quantity_].symbol;
    return inShownUnit ? point.given : shown(point.value);
  }
  double shownRange(const link::SweepPoint& point) const {
    return shownDistance(units_, point.figures);
  }

  // A bound as given, with the unit it was given in when that is not the calculator's.
  std::string bound(float value) const {
    if (sweep_.unit != nullptr)
      return link::typedText(value) + " " + std::string(sweep_.unit->symbol);
    return link::typedText(shown(value));
  }

  // On one line, or on two where one would pass 80 columns.
  std::string heading() const {
    const std::string what = "Sweep of " + columnTitle(sweep_.number, *units_.system);
    const std::string span = "from " + bound(sweep_.from) + " to " + bound(sweep_.to) +
                             " in steps of " + bound(sweep_.step) + ": " +
                             std::to_string(sweep_.size()) +
                             (sweep_.size() == 1 ? " point" : " points");
    const bool fits = what.size() + 1 + span.size() <= kTextWidth;
    return what + (fits ? " " : "\n") + span + "\n\n";
  }

  std::vector<TwoLineTitle> makeTitles() const {
    const UnitSystem& system = *units_.system;
    std::vector<TwoLineTitle> titles = {twoLines(columnTitle(sweep_.number, system))};
    if (hasGain_) titles.push_back(twoLines(figureLabel(Figure::kGainLoss, system)));
    for (const Figure figure : {Figure::kSystemGain, Figure::kRange, Figure::kAdditionalGain}) {
      titles.push_back(twoLines(figureLabel(figure, system)));
    }
    return titles;
  }

  const std::vector<std::string>& cellsOf(const link::SweepPoint& point) {
    cells_.clear();
    cells_.push_back(link::typedText(shown(point)));
    if (hasGain_) cells_.push_back(link::shownFigure(point.gain));
    cells_.push_back(link::shownFigure(point.figures.systemGain));
    cells_.push_back(shownDistanceText(units_, point.figures));
    cells_.push_back(point.figures.showsAdditionalGain()
                         ? link::shownFigure(point.figures.range.additionalGain)
                         : std::string());
    return cells_;
  }

  void measure(const std::vector<std::string>& cells) {
    widths_.resize(cells.size(), 0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      widths_[i] = std::max(widths_[i], cells[i].size());
    }
  }

  void writeRow(link::Output& out, const std::vector<std::string>& cells) {
    line_.clear();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) line_ += "  ";
      line_.append(widths_[i] - cells[i].size(), ' ');
      line_ += cells[i];
    }
    line_.erase(line_.find_last_not_of(' ') + 1);
    line_ += '\n';
    out.write(line_);
  }

  const link::Sweep& sweep_;
  bool hasGain_;
  std::optional<ChartStyle> chartStyle_;
  const ShownUnits& units_;
  Quantity quantity_;
  std::vector<std::size_t> widths_;
  std::vector<std::string> cells_;
  std::string line_;
};

}  // namespace

namespace {

// The sites and the margin at the distance the link is asked to reach, a line each.
std::string reachLines(const link::Link& link, const link::LinkFigures& figures,
                       const ShownUnits& units) {
  if (!link.reach || !figures.margin) return {};
  const std::string sites = link::sitesSentence(*link.reach, *units.system);
  return (sites.empty() ? "" : sites + "\n") +
         link::marginSentence(*link.reach, *figures.margin, *units.system) + "\n";
}

std::string rangeText(const link::Link& link, const link::LinkFigures& figures,
                      const ShownUnits& units) {
  // The entries as typed, with any blank that is a control byte (TAB, CR, LF) shown. An entry
  // with a unit is shown as converted, in the unit of the row's label, so that the figures are
  // the screen's for that entry; heights in the units asked for, and one typed in the unit of its
  // row's label as the number typed. An entry too long for the rows
  // to stay within 80 columns is shown as the number it was read as.
  const std::size_t longestEntry =
      kTextWidth - static_cast<std::size_t>(layout::kSpecColumn) - std::size("-999.9");
  std::array<std::string, link::kLinkOptionCount> entries;
  for (std::size_t slot = 0; slot < entries.size(); ++slot) {
    const int number = static_cast<int>(slot);
    entries[slot] = link::visibleText(link.entry[slot]);
    if (isLetterParameter(number)) continue;
    const float value = number == 0 ? link.frequencyMhz : link.value[slot];
    const Quantity quantity = link::quantityOf(number);
    const InputUnit* given = link.givenUnit[slot];
    if (given != nullptr && given->symbol == (*units.system)[quantity].symbol) {
      entries[slot] = link::typedText(link.givenNumber[slot]);  // in the unit shown, as typed
    } else if (units.system != &kCalculatorUnits && quantity == Quantity::kHeight) {
      entries[slot] = link::typedText(shownValue(units, quantity, value));
    } else if (given != nullptr || entries[slot].size() > longestEntry) {
      entries[slot] = link::typedText(value);
    }
  }
  auto specWidth = static_cast<std::size_t>(layout::kSpecWidth);
  for (const std::string& entry : entries) specWidth = std::max(specWidth, entry.size() + 1);
  const int gainColumn = layout::kSpecColumn + static_cast<int>(specWidth);

  std::string text = figureLabel(Figure::kFrequency, *units.system);
  padTo(text, layout::kSpecColumn);
  text += entries[0] + "\n\n";
  std::string header(layout::kParameterTitle);
  padTo(header, layout::kSpecTitleColumn);
  header += layout::kSpecTitle;
  padTo(header, gainColumn);
  text += header + figureLabel(Figure::kGainLoss, *units.system) + "\n\n";
  for (int i = 1; i <= kParameterCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    std::string row = formatNumber(static_cast<float>(i));
    padTo(row, layout::kLabelColumn);
    row += rowLabelOf(i, *units.system);
    padTo(row, layout::kSpecColumn);
    row += entries[slot];
    padTo(row, gainColumn);
    text += row + formatPicture(link.table.gain[slot]) + "\n";
  }
  return text + "\n" + rangeLines(figures, units) + reachLines(link, figures, units);
}

// The screen's plain form of a number, without its sign cell's blank and its trailing blank.
std::string plainNumber(float value) {
  std::string text = formatNumber(value);
  text.pop_back();
  if (text.front() == ' ') text.erase(0, 1);
  return text;
}

// A solved value in the screen's plain form and the units shown, with its unit: "34.55343 MHz".
// Its seven digits are those of the value rounded towards the side that reaches the range, not to
// the nearest, so that the value typed back as shown, through the numeric conversion every typed
// value goes through, reaches the range too. Where no such form is a float, the exact value.
std::string reachingValue(const link::Solve& solve, const ShownUnits& units) {
  const Quantity quantity = link::quantityOf(solve.number);
  const std::string unit((*units.system)[quantity].symbol);
  const float value = solve.solution.value;
  const bool least = solve.solution.moreGivesMore;
  // In the calculator's own unit the number alone is typed; in another, the number and its unit.
  const std::string typedUnit = unit == kCalculatorUnits[quantity].symbol ? "" : unit;
  const auto reaches = [&](const std::string& shown) {
    const float typed = link::readNumber("", shown + typedUnit, quantity);
    return least ? typed >= value : typed <= value;
  };
  const float towards =
      least ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  float probe = shownValue(units, quantity, value);
  std::string shown = plainNumber(probe);
  try {
    while (!reaches(shown)) {
      // The next of the plain form's decimals on the reaching side: the next float whose plain
      // form differs.
      for (const std::string before = shown; shown == before;) {
        probe = std::nextafter(probe, towards);
        if (!std::isfinite(probe)) return link::typedText(value) + " " + unit;
        shown = plainNumber(probe);
      }
    }
  } catch (const link::UsageError&) {  // a form past the largest float
    return link::typedText(value) + " " + unit;
  }
  return shown + " " + unit;
}

// A line per row of a file of links: its number, frequency, system gain, range and additional
// gain, in columns of a fixed width so that each line is written as its row comes; a row that
// gives no link has its mistake after its number. A row asked to reach a distance has the
// distance, the margin at it and whether it reaches in place of the additional gain, so that the
// line stays within 80 columns; the margin is empty where every link, or none, reaches it. Kept
// columns follow as written, two blanks apart.
class TextBatch : public link::BatchWriter {
 public:
  TextBatch(link::Output& out, const ShownUnits& units, link::RowLayout layout)
      : out_(out), units_(units), layout_(std::move(layout)) {
    if (layout_.distance) {
      widths_ = {kWidths[0], kWidths[1], kWidths[2],   kWidths[3],
                 kWidths[3], kWidths[3], kReachesWidth};
    } else {
      widths_.assign(kWidths.begin(), kWidths.end());
    }
  }

  void header() override {
    const UnitSystem& system = *units_.system;
    std::vector<TwoLineTitle> titles = {{"Row", ""}};
    for (const Figure figure : {Figure::kFrequency, Figure::kSystemGain, Figure::kRange}) {
      titles.push_back(twoLines(figureLabel(figure, system)));
    }
    if (layout_.distance) {
      titles.push_back(twoLines(withUnit("Distance", system[Quantity::kDistance])));
      titles.push_back(twoLines(withUnit("Margin", system[Quantity::kLevel])));
      titles.push_back({std::string(link::kReachesTitle), ""});
    } else {
      titles.push_back(twoLines(figureLabel(Figure::kAdditionalGain, system)));
    }
    std::vector<std::string> words;
    std::vector<std::string> unitLine;
    for (const TwoLineTitle& title : titles) {
      words.push_back(title.words);
      unitLine.push_back(title.unit);
    }
    for (const std::string& name : layout_.kept) words.push_back(link::visibleText(name));
    writeRow(words);
    writeRow(unitLine);
  }

  void result(std::size_t row, const link::Link& link, const link::LinkFigures& figures,
              link::KeptFields kept) override {
    std::vector<std::string> cells = {
        std::to_string(row), link::typedTextOf(link.entry[0], link.frequencyMhz),
        link::shownFigure(figures.systemGain), shownDistanceText(units_, figures)};
    if (layout_.distance) {
      addReach(cells, link, figures);
    } else {
      cells.push_back(figures.showsAdditionalGain()
                          ? link::shownFigure(figures.range.additionalGain)
                          : std::string());
    }
    addKept(cells, kept);
    writeRow(cells);
  }

  void mistake(std::size_t row, const link::RowMistake& mistake, link::KeptFields kept) override {
    std::string line = std::to_string(row);
    line.insert(0, kWidths[0] > line.size() ? kWidths[0] - line.size() : 0, ' ');
    line += "  " + link::visibleText(mistake.message);
    for (const std::string& field : kept) line += "  " + link::visibleText(field);
    out_.write(line + "\n");
  }

 private:
  // Row numbers to ten million, every frequency typed in plain digits, every picture.
  static constexpr std::array<std::size_t, 5> kWidths = {8, 13, 11, 8, 16};
  static constexpr std::size_t kReachesWidth = 7;

  void addReach(std::vector<std::string>& cells, const link::Link& link,
                const link::LinkFigures& figures) const {
    if (!link.reach || !figures.margin) {
      cells.insert(cells.end(), 3, std::string());
      return;
    }
    const bool miles = units_.system == &kCalculatorUnits;
    cells.push_back(
        link::shownFigure(miles ? link.reach->distance.miles : link.reach->distance.kilometres));
    const LinkMargin& margin = *figures.margin;
    cells.push_back(margin.outcome == MarginOutcome::kMargin ? link::shownFigure(margin.marginDb)
                                                             : std::string());
    cells.emplace_back(link::reachesWord(margin.reaches));
  }

  void addKept(std::vector<std::string>& cells, link::KeptFields kept) const {
    for (std::size_t i = 0; i < layout_.kept.size(); ++i) {
      cells.push_back(i < kept.size() ? link::visibleText(kept[i]) : std::string());
    }
  }

  // The fixed columns right-aligned, the kept ones after them as they are.
  void writeRow(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) line += "  ";
      if (i < widths_.size() && cells[i].size() < widths_[i]) {
        line.append(widths_[i] - cells[i].size(), ' ');
      }
      line += cells[i];
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out_.write(line + "\n");
  }

  link::Output& out_;
  const ShownUnits& units_;
  link::RowLayout layout_;
  std::vector<std::size_t> widths_;
};

}  // namespace

std::unique_ptr<link::BatchWriter> makeTextBatch(link::Output& out, const ShownUnits& units,
                                                 const link::RowLayout& layout) {
  return std::make_unique<TextBatch>(out, units, layout);
}

void writeRangeText(link::Output& out, const link::Link& link, const link::LinkFigures& figures,
                    const ShownUnits& units) {
  out.write(rangeText(link, figures, units));
}

void writeSolveText(link::Output& out, const link::Solve& solve, const ShownUnits& units) {
  const std::string option = "--" + std::string(link::linkOption(solve.number).name);
  // A target in km is met in km, so it and the range one step short are told in km whatever the
  // units; one in miles in the units shown, as the link's rows.
  const bool inGoalUnit = solve.goal.fromMiles != nullptr;
  const auto distance = [&](float miles) {
    const float shown =
        inGoalUnit ? solve.goal.fromMiles(miles) : shownValue(units, Quantity::kDistance, miles);
    const std::string_view unit =
        inGoalUnit ? solve.goalUnit : (*units.system)[Quantity::kDistance].symbol;
    return link::typedText(shown) + " " + std::string(unit);
  };
  const std::string target =
      inGoalUnit ? link::typedText(solve.goal.distance) + " " + std::string(solve.goalUnit)
                 : distance(solve.targetMiles);
  std::string text = std::string("The ") + (solve.solution.moreGivesMore ? "least " : "greatest ") +
                     std::string(link::linkOption(solve.number).name) + " that reaches " + target +
                     " is " + reachingValue(solve, units) + ".\n";
  // The exact values are the calculator's own, as typed back; where the text shows another unit
  // for the quantity, they name theirs ("--height2 8.880793ft").
  const Quantity quantity = link::quantityOf(solve.number);
  const std::string_view own = kCalculatorUnits[quantity].symbol;
  const std::string typedUnit((*units.system)[quantity].symbol == own ? "" : own);
  text += "  exactly: " + option + " " + link::typedText(solve.solution.value) + typedUnit + "\n";
  text += "  one step short: " + option + " " + link::typedText(solve.solution.shortValue) +
          typedUnit + " gives " + distance(solve.shortMiles) + "\n\n";
  out.write(text + rangeText(solve.link, solve.figures, units));
}

void writeSweepText(link::Output& out, const link::Sweep& sweep, std::optional<ChartStyle> chart,
                    const ShownUnits& units) {
  SweepTable(sweep, chart, units).write(out);
}

}  // namespace skaldor::cli
