// The sweep's chart: whole charts compared, and what any chart keeps to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/chart.h"

namespace skaldor::cli {
namespace {

// The chart of points held in vectors.
std::string drawn(const std::vector<float>& xs, const std::vector<float>& ys,
                  std::string_view xTitle, std::string_view yTitle, ChartStyle style) {
  // The range must be known before the first add(), so it is taken in a pass of its own. Both
  // vectors must hold at least one value, because the iterators and front() are dereferenced
  // unchecked.
  const auto [low, high] = std::minmax_element(ys.begin(), ys.end());
  // Of the x values just the count and the two ends reach the chart, so the points have to be
  // added in x order.
  Chart chart({xs.size(), xs.front(), xs.back(), *low, *high}, style);
  for (const float y : ys) chart.add(y);
  return chart.draw(xTitle, yTitle);
}

const std::vector<float> kXs = {1, 2, 3, 4, 5};
// With the chart's 16 rows, y = 4 lies (4 - 0.2) / 15.8 = 0.24 of the way up, 3.6 of 15 steps,
// which rounds to 4 rows above the bottom. That is the row where the middle of the plot is marked.
const std::vector<float> kYs = {0.2f, 1, 4, 9, 16};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline() drops the line end, and the newline that closes the chart adds no empty line after
  // it.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Characters, not bytes: UTF-8 continuation bytes do not count.
std::size_t widthOf(const std::string& line) {
  // The mask keeps the top two bits, which are 10 in a continuation byte. The three bytes E2 94 A4
  // of "┤" thus count once, and the result is the same whether char is signed or not.
  return static_cast<std::size_t>(
      std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(Chart, AsciiChartOfAFixedSeries) {
  // Five points fill all 34 columns of the plot, so neighbouring points must be joined. The label
  // and its "+" take the other 6 of the 40 columns.
  EXPECT_EQ(drawn(kXs, kYs, "Sta #1: Ant Height (ft.)", "Range (mi.)", {40, false}),
            "Range (mi.)\n"
            "16.0 +                                 *\n"
            "     |                                *\n"
            "     |                               *\n"
            "     |                             **\n"
            "     |                            *\n"
            "     |                           *\n"
            "     |                          *\n"
            "     |                        **\n"
            "     |                      **\n"
            "     |                    **\n"
            "     |                  **\n"
            "     |                **\n"
            "     |             ***\n"
            "     |          ***\n"
            "     |    ******\n"
            " 0.2 +****\n"
            "     +----------------------------------\n"
            "      1                                5\n"
            "           Sta #1: Ant Height (ft.)\n");
}

TEST(Chart, BrailleChartOfTheSameSeries) {
  // The layout is the same as in ASCII. A braille cell holds two dots across and four up, so the
  // curve has finer steps within the same rows.
  EXPECT_EQ(drawn(kXs, kYs, "Sta #1: Ant Height (ft.)", "Range (mi.)", {40, true}),
            "Range (mi.)\n"
            "16.0 ┤                                ⢀⠜\n"
            "     │                               ⢀⠎\n"
            "     │                              ⢠⠃\n"
            "     │                             ⡰⠁\n"
            "     │                            ⡜\n"
            "     │                          ⢀⠎\n"
            "     │                         ⢠⠊\n"
            "     │                        ⡔⠁\n"
            "     │                      ⡠⠊\n"
            "     │                    ⢀⠔⠁\n"
            "     │                   ⡠⠃\n"
            "     │                 ⢀⠎\n"
            "     │               ⡠⠒⠁\n"
            "     │            ⡠⠔⠉\n"
            "     │         ⣀⠔⠉\n"
            " 0.2 ┤⣀⡠⠤⠤⠔⠒⠒⠊⠉\n"
            "     └──────────────────────────────────\n"
            "      1                                5\n"
            "           Sta #1: Ant Height (ft.)\n");
}

TEST(Chart, EveryLineFitsTheWidthAndEndsInAMark) {
  std::vector<float> xs;
  std::vector<float> ys;
  // Far more points than columns, so many of them share one column. The sine runs through 20
  // radians, a little over three periods, and so rises and falls several times.
  for (int i = 0; i < 100000; ++i) {
    xs.push_back(static_cast<float>(i));
    ys.push_back(std::sin(static_cast<float>(i) / 5000.0f) * 100.0f);
  }
  for (const bool unicode : {false, true}) {
    for (const int width : {40, 80, 133}) {
      const std::string chart = drawn(xs, ys, "x", "y", {width, unicode});
      const std::vector<std::string> lines = linesOf(chart);
      // Besides the plot rows there are four lines: the y title first, then the axis, the x labels
      // and the x title below.
      ASSERT_EQ(lines.size(), static_cast<std::size_t>(kChartRows + 4));
      for (const std::string& line : lines) {
        EXPECT_LE(widthOf(line), static_cast<std::size_t>(width)) << line;
        // Blanks after the last mark must be left out, which is why rows differ in length.
        EXPECT_NE(line.back(), ' ') << line;
      }
      // The axis runs to the last column; the last x label ends there.
      EXPECT_EQ(widthOf(lines[kChartRows + 1]), static_cast<std::size_t>(width));
      EXPECT_EQ(widthOf(lines[kChartRows + 2]), static_cast<std::size_t>(width));
      EXPECT_TRUE(lines[kChartRows + 2].ends_with("99999"));
      // A dense series leaves no column of the plot empty.
      if (unicode) continue;
      // The plot starts just after the axis corner. Finding it by byte position works because an
      // ASCII chart has one byte to a column.
      const std::size_t plotStart = lines[kChartRows + 1].find('+') + 1;
      for (std::size_t column = plotStart; column < static_cast<std::size_t>(width); ++column) {
        bool marked = false;
        for (int row = 1; row <= kChartRows; ++row) {
          const std::string& line = lines[static_cast<std::size_t>(row)];
          // A row that ends before this column has no mark there, so its length is checked before
          // it is indexed.
          marked = marked || (column < line.size() && line[column] == '*');
        }
        EXPECT_TRUE(marked) << "column " << column << " width " << width;
      }
    }
  }
}

TEST(Chart, AFlatSeriesRunsAlongTheMiddleAndOnePointSitsAtTheStart) {
  // Lowest and highest are equal here, so scaling by their difference would divide by zero. The
  // line goes to the ninth of the 16 rows instead, and both ends carry the same label.
  const std::vector<std::string> flat = linesOf(drawn({1, 2, 3}, {5, 5, 5}, "X", "Y", {40, false}));
  EXPECT_EQ(flat[1], "5.0 +");
  // The label and axis take 5 of the 40 columns, which leaves 35 marks.
  EXPECT_EQ(flat[9], "    |" + std::string(35, '*'));
  EXPECT_EQ(flat[16], "5.0 +");
  const std::vector<std::string> one = linesOf(drawn({7}, {3}, "X", "Y", {20, false}));
  EXPECT_EQ(one[9], "    |*");
  // The single x label stands right under the mark, and is not repeated for the far end.
  EXPECT_EQ(one[18], "     7");
  // A width of 20 is asked for, and the axis comes out as long as the narrowest chart allowed.
  EXPECT_EQ(one[17].size(), static_cast<std::size_t>(kNarrowestChart));
}

}  // namespace
}  // namespace skaldor::cli
