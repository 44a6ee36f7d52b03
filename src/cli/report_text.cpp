#include <algorithm>
#include <vector>

#include "cli/link_options.h"
#include "cli/number_text.h"
#include "cli/reports.h"
#include "console/number_format.h"
#include "model/link_parameters.h"

namespace skaldor::cli {
namespace {

// The screen's columns: the label at 5, the entry ("Spec.") at 39, the gain at 49.
constexpr std::size_t kLabelColumn = 5;
constexpr std::size_t kSpecColumn = 39;
constexpr std::size_t kSpecWidth = 10;
constexpr std::size_t kSystemGainColumn = 33;
constexpr std::size_t kAdditionalGainColumn = 25;

void padTo(std::string& line, std::size_t column) {
  if (line.size() < column - 1) line.resize(column - 1, ' ');
}

std::string rangeLines(const LinkFigures& figures) {
  std::string line = "Range (mi.) = " + formatPicture(figures.range.rangeMiles);
  padTo(line, kSystemGainColumn);
  line += "System Gain (dB.) = " + formatPicture(figures.systemGain) + "\n";
  if (figures.showsAdditionalGain()) {
    std::string additional;
    padTo(additional, kAdditionalGainColumn);
    line += additional + "Add'l Gain Req'd (dB.) = " + formatPicture(figures.range.additionalGain) +
            "\n";
  }
  return line;
}

std::string columnTitle(int number) {
  return number == 0 ? "Frequency (MHz.)" : std::string(rowLabel(number));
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
  std::size_t specWidth = kSpecWidth;
  for (const std::string& entry : link.entry) specWidth = std::max(specWidth, entry.size() + 1);
  const std::size_t gainColumn = kSpecColumn + specWidth;

  std::string out = "Frequency (MHz.)";
  padTo(out, kSpecColumn);
  out += link.entry[0] + "\n\n";
  std::string header = "No. System Parameter";
  padTo(header, kSpecColumn - 1);
  header += "Spec.";
  padTo(header, gainColumn);
  out += header + "Gain/Loss (dB.)\n\n";
  for (int i = 1; i <= kParameterCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    std::string row = formatNumber(static_cast<float>(i));
    padTo(row, kLabelColumn);
    row += rowLabel(i);
    padTo(row, kSpecColumn);
    row += link.entry[slot];
    padTo(row, gainColumn);
    out += row + formatPicture(link.gain[slot]) + "\n";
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
  if (hasGain) titles.emplace_back("Gain/Loss (dB.)");
  titles.insert(titles.end(), {"System Gain (dB.)", "Range (mi.)", "Add'l Gain Req'd (dB.)"});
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
  return drawChart(xs, ys, columnTitle(sweep.number), "Range (mi.)", style);
}

}  // namespace skaldor::cli
