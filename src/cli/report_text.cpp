#include <algorithm>
#include <vector>

#include "cli/link_options.h"
#include "cli/number_text.h"
#include "cli/reports.h"
#include "console/calculator_layout.h"
#include "console/number_format.h"
#include "model/link_parameters.h"
#include "model/units.h"

namespace skaldor::cli {
namespace {

// Blanks up to the screen's column, as a tab on the screen would give.
void padTo(std::string& line, int column) {
  const auto width = static_cast<std::size_t>(column - 1);
  if (line.size() < width) line.resize(width, ' ');
}

// The results rows of the screen.
std::string rangeLines(const LinkFigures& figures) {
  const layout::ResultLabels labels;
  std::string line;
  padTo(line, layout::kRangeColumn);
  line += labels.range + formatPicture(figures.range.rangeMiles);
  padTo(line, layout::kSystemGainColumn);
  line += labels.systemGain + formatPicture(figures.systemGain) + "\n";
  if (figures.showsAdditionalGain()) {
    std::string additional;
    padTo(additional, layout::kAdditionalGainColumn);
    line += additional + labels.additionalGain + formatPicture(figures.range.additionalGain) + "\n";
  }
  return line;
}

std::string columnTitle(int number) {
  return number == 0 ? figureLabel(Figure::kFrequency) : rowLabelOf(number);
}

// Right-aligned columns two blanks apart.
std::string table(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  std::string out;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) line += "  ";
      line += std::string(widths[i] - row[i].size(), ' ') + row[i];
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

}  // namespace

std::string rangeText(const Link& link, const LinkFigures& figures) {
  // The screen's columns, the gain's moved right when an entry is longer than the screen's.
  auto specWidth = static_cast<std::size_t>(layout::kSpecWidth);
  for (const std::string& entry : link.entry) specWidth = std::max(specWidth, entry.size() + 1);
  const int gainColumn = layout::kSpecColumn + static_cast<int>(specWidth);

  std::string out = figureLabel(Figure::kFrequency);
  padTo(out, layout::kSpecColumn);
  out += link.entry[0] + "\n\n";
  std::string header(layout::kParameterTitle);
  padTo(header, layout::kSpecTitleColumn);
  header += layout::kSpecTitle;
  padTo(header, gainColumn);
  out += header + figureLabel(Figure::kGainLoss) + "\n\n";
  for (int i = 1; i <= kParameterCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    std::string row = formatNumber(static_cast<float>(i));
    padTo(row, layout::kLabelColumn);
    row += rowLabelOf(i);
    padTo(row, layout::kSpecColumn);
    row += link.entry[slot];
    padTo(row, gainColumn);
    out += row + formatPicture(link.table.gain[slot]) + "\n";
  }
  return out + "\n" + rangeLines(figures);
}

std::string sweepText(const Sweep& sweep) {
  const bool hasGain = sweep.number != 0;
  std::string out = "Sweep of " + columnTitle(sweep.number) + " from " + shortestText(sweep.from) +
                    " to " + shortestText(sweep.to) + " in steps of " + shortestText(sweep.step) +
                    ": " + std::to_string(sweep.points.size()) +
                    (sweep.points.size() == 1 ? " point\n\n" : " points\n\n");
  std::vector<std::vector<std::string>> rows;
  rows.reserve(sweep.points.size() + 1);
  std::vector<std::string> titles = {columnTitle(sweep.number)};
  if (hasGain) titles.push_back(figureLabel(Figure::kGainLoss));
  titles.insert(titles.end(), {figureLabel(Figure::kSystemGain), figureLabel(Figure::kRange),
                               figureLabel(Figure::kAdditionalGain)});
  rows.push_back(std::move(titles));
  for (const SweepPoint& point : sweep.points) {
    std::vector<std::string> row = {shortestText(point.value)};
    if (hasGain) row.push_back(shownFigure(point.gain));
    row.push_back(shownFigure(point.figures.systemGain));
    row.push_back(shownFigure(point.figures.range.rangeMiles));
    row.push_back(point.figures.showsAdditionalGain()
                      ? shownFigure(point.figures.range.additionalGain)
                      : std::string());
    rows.push_back(std::move(row));
  }
  return out + table(rows);
}

std::string sweepChart(const Sweep& sweep, ChartStyle style) {
  std::vector<float> xs;
  std::vector<float> ys;
  xs.reserve(sweep.points.size());
  ys.reserve(sweep.points.size());
  for (const SweepPoint& point : sweep.points) {
    xs.push_back(point.value);
    ys.push_back(point.figures.range.rangeMiles);
  }
  return drawChart(xs, ys, columnTitle(sweep.number), figureLabel(Figure::kRange), style);
}

}  // namespace skaldor::cli
