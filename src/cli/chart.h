#pragma once
// A text chart of a series of (x, y) points, evenly spaced in x, for a terminal or a file.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace skaldor::cli {

// The flag that asks for a chart under a sweep's table.
inline constexpr std::string_view kChartOption = "chart";

struct ChartStyle {
  int width = 80;        // whole lines, labels included; at least kNarrowestChart is used
  bool unicode = false;  // braille dots and box lines, else ASCII
};

inline constexpr int kNarrowestChart = 40;
inline constexpr int kChartRows = 16;  // of the plot, not counting the axis and its labels

// What is known of a chart's points before they come: how many, the first and last x, the least
// and greatest y.
struct ChartExtent {
  std::size_t size = 0;
  float firstX = 0.0f;
  float lastX = 0.0f;
  // Double, as a range in km may lie past the largest float.
  double lowestY = 0.0;
  double highestY = 0.0;
};

// A chart plotted as its points come, one y at a time, in memory that depends on the style alone,
// never on the number of points. The y axis is labelled with the screen's pictures of the
// smallest and largest y, the x axis with the shortest texts of the first and last x; the titles
// name the quantities and their units. Every line ends in a line feed and has no trailing blanks.
class Chart {
 public:
  Chart(const ChartExtent& extent, ChartStyle style);
  ~Chart();
  Chart(const Chart&) = delete;
  Chart& operator=(const Chart&) = delete;

  // The next point's y.
  void add(double y);
  // The chart of the points added; nothing when the extent holds none.
  std::string draw(std::string_view xTitle, std::string_view yTitle) const;

 private:
  struct Plot;
  ChartExtent extent_;
  ChartStyle style_;
  std::string top_, bottom_;  // the y axis's labels
  int plotColumns_ = 0;
  std::unique_ptr<Plot> plot_;
};

}  // namespace skaldor::cli
