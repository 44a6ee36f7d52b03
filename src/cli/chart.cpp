#include "cli/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "cli/number_text.h"
#include "console/utf8.h"

namespace skaldor::cli {
namespace {

std::string rightTrimmed(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// A grid of dots, row 0 at the bottom.
class DotGrid {
 public:
  DotGrid(int columns, int rows)
      : columns_(columns), rows_(rows), dots_(static_cast<std::size_t>(columns * rows)) {}

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  bool at(int column, int row) const { return dots_[index(column, row)]; }

  // Sets the dots of one column from row a to row b, both included.
  void span(int column, int a, int b) {
    for (int row = std::min(a, b); row <= std::max(a, b); ++row) dots_[index(column, row)] = true;
  }

 private:
  std::size_t index(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }
  int columns_;
  int rows_;
  std::vector<bool> dots_;
};

// The points as a line through the grid: point i sits in column round(i (columns - 1) / (n - 1));
// the columns between two points follow the straight line between them, each column's dots
// joined to the column before, and points that share a column fill the span between them.
void plot(DotGrid& grid, const std::vector<float>& ys, float low, float high) {
  const auto rowOf = [&](float y) {
    if (high == low) return (grid.rows() - 1) / 2;
    return static_cast<int>(std::lround((static_cast<double>(y) - low) /
                                        (static_cast<double>(high) - low) * (grid.rows() - 1)));
  };
  const std::size_t n = ys.size();
  const auto columnOf = [&](std::size_t i) {
    if (n == 1) return 0;
    return static_cast<int>(
        std::lround(static_cast<double>(i) * (grid.columns() - 1) / static_cast<double>(n - 1)));
  };
  int lastColumn = columnOf(0);
  int lastRow = rowOf(ys[0]);
  grid.span(lastColumn, lastRow, lastRow);
  for (std::size_t i = 1; i < n; ++i) {
    const int column = columnOf(i);
    const int row = rowOf(ys[i]);
    if (column == lastColumn) {
      grid.span(column, lastRow, row);
    } else {
      int previous = lastRow;
      for (int c = lastColumn + 1; c <= column; ++c) {
        const double t = static_cast<double>(c - lastColumn) / (column - lastColumn);
        const int r = static_cast<int>(std::lround(lastRow + (row - lastRow) * t));
        // A step of more than one row is filled from the row next to the column before.
        const int join = r > previous + 1 ? previous + 1 : (r < previous - 1 ? previous - 1 : r);
        grid.span(c, join, r);
        previous = r;
      }
    }
    lastColumn = column;
    lastRow = row;
  }
}

// Braille cells hold 2 x 4 dots; the bit of each dot, by column then by row from the top.
constexpr std::uint32_t kBrailleBlank = 0x2800;
constexpr std::uint8_t kBrailleBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

// One text row of the plot, row 0 at the top.
std::string plotRow(const DotGrid& grid, int textRow, bool unicode) {
  std::string out;
  const int cellColumns = unicode ? 2 : 1;
  const int cellRows = unicode ? 4 : 1;
  for (int cell = 0; cell * cellColumns < grid.columns(); ++cell) {
    std::uint32_t bits = 0;
    for (int dx = 0; dx < cellColumns; ++dx) {
      for (int dy = 0; dy < cellRows; ++dy) {
        const int column = cell * cellColumns + dx;
        const int row = grid.rows() - 1 - (textRow * cellRows + dy);
        if (grid.at(column, row)) bits |= unicode ? kBrailleBits[dx][dy] : 1U;
      }
    }
    if (bits == 0) {
      out.push_back(' ');
    } else if (unicode) {
      appendUtf8(out, kBrailleBlank + bits);
    } else {
      out.push_back('*');
    }
  }
  return out;
}

}  // namespace

std::string drawChart(const std::vector<float>& xs, const std::vector<float>& ys,
                      std::string_view xTitle, std::string_view yTitle, ChartStyle style) {
  if (xs.empty() || xs.size() != ys.size()) return {};
  const auto [lowest, highest] = std::minmax_element(ys.begin(), ys.end());
  const std::string top = shownFigure(*highest);
  const std::string bottom = shownFigure(*lowest);
  const std::size_t labelWidth = std::max(top.size(), bottom.size());
  const int width = std::max(style.width, kNarrowestChart);
  const int plotColumns = width - static_cast<int>(labelWidth) - 2;

  const std::string tick = style.unicode ? "\u2524" : "+";    // ┤
  const std::string rule = style.unicode ? "\u2502" : "|";    // │
  const std::string corner = style.unicode ? "\u2514" : "+";  // └
  const std::string line = style.unicode ? "\u2500" : "-";    // ─

  DotGrid grid(plotColumns * (style.unicode ? 2 : 1), kChartRows * (style.unicode ? 4 : 1));
  plot(grid, ys, *lowest, *highest);

  const std::string margin(labelWidth, ' ');
  std::string out = std::string(yTitle) + "\n";
  for (int row = 0; row < kChartRows; ++row) {
    std::string label = margin;
    if (row == 0) label = std::string(labelWidth - top.size(), ' ') + top;
    if (row == kChartRows - 1) label = std::string(labelWidth - bottom.size(), ' ') + bottom;
    const bool labelled = row == 0 || row == kChartRows - 1;
    out += rightTrimmed(label + " " + (labelled ? tick : rule) + plotRow(grid, row, style.unicode));
    out += "\n";
  }
  out += margin + " " + corner;
  for (int i = 0; i < plotColumns; ++i) out += line;
  out += "\n";

  const std::string first = shortestText(xs.front());
  const std::string last = shortestText(xs.back());
  std::string labels = margin + "  " + first;
  const std::size_t lastAt = labelWidth + 2 + static_cast<std::size_t>(plotColumns) - last.size();
  if (xs.size() > 1)
    labels += std::string(lastAt > labels.size() ? lastAt - labels.size() : 1, ' ') + last;
  out += labels + "\n";
  const std::size_t titleAt = labelWidth + 2 +
                              (static_cast<std::size_t>(plotColumns) > xTitle.size()
                                   ? (static_cast<std::size_t>(plotColumns) - xTitle.size()) / 2
                                   : 0);
  out += std::string(titleAt, ' ') + std::string(xTitle) + "\n";
  return out;
}

}  // namespace skaldor::cli
