#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "cli/link_options.h"
#include "cli/number_text.h"
#include "cli/reports.h"
#include "cli/visible_text.h"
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

// A sweep's table: right-aligned columns two blanks apart, each as wide as its widest cell; and
// the chart under it. The first pass over the points measures the cells and the ranges, the
// second writes the rows and plots the chart.
class SweepTable {
 public:
  SweepTable(const Sweep& sweep, std::optional<ChartStyle> chart)
      : sweep_(sweep), hasGain_(sweep.number != 0), chartStyle_(chart) {}

  void write(Output& out) {
    ChartExtent extent{sweep_.size(), sweep_.from};
    bool first = true;
    measure(titles());
    sweep_.forEachPoint([&](const SweepPoint& point) {
      measure(cellsOf(point));
      const float range = point.figures.range.rangeMiles;
      extent.lowestY = first ? range : std::min(extent.lowestY, range);
      extent.highestY = first ? range : std::max(extent.highestY, range);
      extent.lastX = point.value;
      first = false;
    });
    out.write(heading());
    writeRow(out, titles());
    std::optional<Chart> chart;
    if (chartStyle_) chart.emplace(extent, *chartStyle_);
    sweep_.forEachPoint([&](const SweepPoint& point) {
      writeRow(out, cellsOf(point));
      if (chart) chart->add(point.figures.range.rangeMiles);
    });
    if (chart) {
      out.write("\n");
      out.write(chart->draw(columnTitle(sweep_.number), "Range (mi.)"));
    }
  }

 private:
  std::string heading() const {
    return "Sweep of " + columnTitle(sweep_.number) + " from " + typedText(sweep_.from) + " to " +
           typedText(sweep_.to) + " in steps of " + typedText(sweep_.step) + ": " +
           std::to_string(sweep_.size()) + (sweep_.size() == 1 ? " point\n\n" : " points\n\n");
  }

  const std::vector<std::string>& titles() {
    cells_ = {columnTitle(sweep_.number)};
    if (hasGain_) cells_.emplace_back("Gain/Loss (dB.)");
    cells_.insert(cells_.end(), {"System Gain (dB.)", "Range (mi.)", "Add'l Gain Req'd (dB.)"});
    return cells_;
  }

  const std::vector<std::string>& cellsOf(const SweepPoint& point) {
    cells_.clear();
    cells_.push_back(typedText(point.value));
    if (hasGain_) cells_.push_back(shownFigure(point.gain));
    cells_.push_back(shownFigure(point.figures.systemGain));
    cells_.push_back(shownFigure(point.figures.range.rangeMiles));
    cells_.push_back(point.figures.showsAdditionalGain()
                         ? shownFigure(point.figures.range.additionalGain)
                         : std::string());
    return cells_;
  }

  void measure(const std::vector<std::string>& cells) {
    widths_.resize(cells.size(), 0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      widths_[i] = std::max(widths_[i], cells[i].size());
    }
  }

  void writeRow(Output& out, const std::vector<std::string>& cells) {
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

  const Sweep& sweep_;
  bool hasGain_;
  std::optional<ChartStyle> chartStyle_;
  std::vector<std::size_t> widths_;
  std::vector<std::string> cells_;
  std::string line_;
};

}  // namespace

void writeRangeText(Output& out, const Link& link, const LinkFigures& figures) {
  // The entries as typed, with any blank that is a control byte (TAB, CR, LF) shown.
  std::array<std::string, kParameterCount + 1> entries;
  std::transform(link.entry.begin(), link.entry.end(), entries.begin(), visibleText);
  std::size_t specWidth = kSpecWidth;
  for (const std::string& entry : entries) specWidth = std::max(specWidth, entry.size() + 1);
  const std::size_t gainColumn = kSpecColumn + specWidth;

  std::string text = "Frequency (MHz.)";
  padTo(text, kSpecColumn);
  text += entries[0] + "\n\n";
  std::string header = "No. System Parameter";
  padTo(header, kSpecColumn - 1);
  header += "Spec.";
  padTo(header, gainColumn);
  text += header + "Gain/Loss (dB.)\n\n";
  for (int i = 1; i <= kParameterCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    std::string row = formatNumber(static_cast<float>(i));
    padTo(row, kLabelColumn);
    row += rowLabel(i);
    padTo(row, kSpecColumn);
    row += entries[slot];
    padTo(row, gainColumn);
    text += row + formatPicture(link.gain[slot]) + "\n";
  }
  out.write(text + "\n" + rangeLines(figures));
}

void writeSweepText(Output& out, const Sweep& sweep, std::optional<ChartStyle> chart) {
  SweepTable(sweep, chart).write(out);
}

}  // namespace skaldor::cli
