#pragma once
// A text chart of a series of (x, y) points, evenly spaced in x, for a terminal or a file.

#include <string>
#include <string_view>
#include <vector>

namespace skaldor::cli {

struct ChartStyle {
  int width = 80;        // whole lines, labels included; at least kNarrowestChart is used
  bool unicode = false;  // braille dots and box lines, else ASCII
};

inline constexpr int kNarrowestChart = 40;
inline constexpr int kChartRows = 16;  // of the plot, not counting the axis and its labels

// The y axis is labelled with the screen's pictures of the smallest and largest y, the x axis with
// the shortest texts of the first and last x; the titles name the quantities and their units.
// Every line ends in a line feed and has no trailing blanks.
std::string drawChart(const std::vector<float>& xs, const std::vector<float>& ys,
                      std::string_view xTitle, std::string_view yTitle, ChartStyle style);

}  // namespace skaldor::cli
