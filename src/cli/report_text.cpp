#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "cli/link_options.h"
#include "cli/number_text.h"
#include "cli/reports.h"
#include "cli/visible_text.h"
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
      out.write(chart->draw(columnTitle(sweep_.number), figureLabel(Figure::kRange)));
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
    if (hasGain_) cells_.push_back(figureLabel(Figure::kGainLoss));
    cells_.insert(cells_.end(), {figureLabel(Figure::kSystemGain), figureLabel(Figure::kRange),
                                 figureLabel(Figure::kAdditionalGain)});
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
  // The entries as typed, with any blank that is a control byte (TAB, CR, LF) shown; the screen's
  // columns, the gain's moved right when an entry is longer than the screen's.
  std::array<std::string, kLinkOptionCount> entries;
  std::transform(link.entry.begin(), link.entry.end(), entries.begin(), visibleText);
  auto specWidth = static_cast<std::size_t>(layout::kSpecWidth);
  for (const std::string& entry : entries) specWidth = std::max(specWidth, entry.size() + 1);
  const int gainColumn = layout::kSpecColumn + static_cast<int>(specWidth);

  std::string text = figureLabel(Figure::kFrequency);
  padTo(text, layout::kSpecColumn);
  text += entries[0] + "\n\n";
  std::string header(layout::kParameterTitle);
  padTo(header, layout::kSpecTitleColumn);
  header += layout::kSpecTitle;
  padTo(header, gainColumn);
  text += header + figureLabel(Figure::kGainLoss) + "\n\n";
  for (int i = 1; i <= kParameterCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    std::string row = formatNumber(static_cast<float>(i));
    padTo(row, layout::kLabelColumn);
    row += rowLabelOf(i);
    padTo(row, layout::kSpecColumn);
    row += entries[slot];
    padTo(row, gainColumn);
    text += row + formatPicture(link.table.gain[slot]) + "\n";
  }
  out.write(text + "\n" + rangeLines(figures));
}

void writeSweepText(Output& out, const Sweep& sweep, std::optional<ChartStyle> chart) {
  SweepTable(sweep, chart).write(out);
}

}  // namespace skaldor::cli
