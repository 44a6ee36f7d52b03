#include "cli/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "console/number_format.h"
#include "console/utf8.h"
#include "link/number_text.h"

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
      out += utf8Of(static_cast<char32_t>(kBrailleBlank + bits)).text();
    } else {
      out.push_back('*');
    }
  }
  return out;
}

// A y axis label: the picture of the figure, trimmed as shownFigure trims it; a range in km past
// the largest float in the picture's exponent form.
std::string label(double y) {
  if (std::fabs(y) <= std::numeric_limits<float>::max()) {
    return link::shownFigure(static_cast<float>(y));
  }
  return formatWidePicture(y);
}

}  // namespace

// The points as a line through the grid: point i sits in column round(i (columns - 1) / (n - 1));
// the columns between two points follow the straight line between them, each column's dots
// joined to the column before, and points that share a column fill the span between them.
struct Chart::Plot {
  Plot(int columns, int rows, std::size_t points, double low, double high)
      : grid_(columns, rows), points_(points), low_(low), high_(high) {}

  // The next point's y.
  void add(double y) {
    const int column = columnOf(next_++);
    const int row = rowOf(y);
    if (next_ == 1) {
      grid_.span(column, row, row);
    } else if (column == lastColumn_) {
      grid_.span(column, lastRow_, row);
    } else {
      int previous = lastRow_;
      for (int c = lastColumn_ + 1; c <= column; ++c) {
        const double t = static_cast<double>(c - lastColumn_) / (column - lastColumn_);
        const int r = static_cast<int>(std::lround(lastRow_ + (row - lastRow_) * t));
        // A step of more than one row is filled from the row next to the column before.
        const int join = r > previous + 1 ? previous + 1 : (r < previous - 1 ? previous - 1 : r);
        grid_.span(c, join, r);
        previous = r;
      }
    }
    lastColumn_ = column;
    lastRow_ = row;
  }

  int rowOf(double y) const {
    if (high_ == low_) return (grid_.rows() - 1) / 2;
    return static_cast<int>(std::lround((y - low_) / (high_ - low_) * (grid_.rows() - 1)));
  }
  int columnOf(std::size_t i) const {
    if (points_ == 1) return 0;
    return static_cast<int>(std::lround(static_cast<double>(i) * (grid_.columns() - 1) /
                                        static_cast<double>(points_ - 1)));
  }

  DotGrid grid_;
  std::size_t points_;
  double low_;
  double high_;
  std::size_t next_ = 0;
  int lastColumn_ = 0;
  int lastRow_ = 0;
};

Chart::Chart(const ChartExtent& extent, ChartStyle style)
    : extent_(extent), style_(style), top_(label(extent.highestY)), bottom_(label(extent.lowestY)) {
  const std::size_t labelWidth = std::max(top_.size(), bottom_.size());
  plotColumns_ = std::max(style.width, kNarrowestChart) - static_cast<int>(labelWidth) - 2;
  plot_ = std::make_unique<Plot>(plotColumns_ * (style.unicode ? 2 : 1),
                                 kChartRows * (style.unicode ? 4 : 1), extent.size, extent.lowestY,
                                 extent.highestY);
}

Chart::~Chart() = default;

void Chart::add(double y) {
  plot_->add(y);
}

std::string Chart::draw(std::string_view xTitle, std::string_view yTitle) const {
  if (extent_.size == 0) return {};
  const std::size_t labelWidth = std::max(top_.size(), bottom_.size());
  const std::string tick = style_.unicode ? "\u2524" : "+";    // ┤
  const std::string rule = style_.unicode ? "\u2502" : "|";    // │
  const std::string corner = style_.unicode ? "\u2514" : "+";  // └
  const std::string line = style_.unicode ? "\u2500" : "-";    // ─

  const std::string margin(labelWidth, ' ');
  std::string out = std::string(yTitle) + "\n";
  for (int row = 0; row < kChartRows; ++row) {
    std::string label = margin;
    if (row == 0) label = std::string(labelWidth - top_.size(), ' ') + top_;
    if (row == kChartRows - 1) label = std::string(labelWidth - bottom_.size(), ' ') + bottom_;
    const bool labelled = row == 0 || row == kChartRows - 1;
    out += rightTrimmed(label + " " + (labelled ? tick : rule) +
                        plotRow(plot_->grid_, row, style_.unicode));
    out += "\n";
  }
  out += margin + " " + corner;
  for (int i = 0; i < plotColumns_; ++i) out += line;
  out += "\n";

  const std::string first = link::typedText(extent_.firstX);
  const std::string last = link::typedText(extent_.lastX);
  std::string labels = margin + "  " + first;
  const std::size_t lastAt = labelWidth + 2 + static_cast<std::size_t>(plotColumns_) - last.size();
  if (extent_.size > 1)
    labels += std::string(lastAt > labels.size() ? lastAt - labels.size() : 1, ' ') + last;
  out += labels + "\n";
  const std::size_t titleAt = labelWidth + 2 +
                              (static_cast<std::size_t>(plotColumns_) > xTitle.size()
                                   ? (static_cast<std::size_t>(plotColumns_) - xTitle.size()) / 2
                                   : 0);
  out += std::string(titleAt, ' ') + std::string(xTitle) + "\n";
  return out;
}

}  // namespace skaldor::cli
