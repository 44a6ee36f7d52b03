// A file of links names its columns by option: names, repeats, near misses and missing headers.
#include "link/batch_columns.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "cli/csv_reader.h"

namespace skaldor::link {
namespace {

constexpr std::array<std::string_view, 4> kNames = {"frequency", "power", "height1", "height2"};

std::string faultOf(const std::vector<std::string>* header) {
  const auto columns = columnsOf(header, kNames);
  EXPECT_TRUE(std::holds_alternative<HeaderFault>(columns));
  return std::holds_alternative<HeaderFault>(columns)
             ? headerFaultText(std::get<HeaderFault>(columns))
             : "";
}

TEST(BatchColumns, EachColumnGivesTheOptionItNames) {
  const std::vector<std::string> header = {"power", " Frequency ", "HEIGHT2"};
  const auto columns = columnsOf(&header, kNames);
  ASSERT_TRUE(std::holds_alternative<std::vector<std::size_t>>(columns));
  EXPECT_EQ(std::get<std::vector<std::size_t>>(columns), (std::vector<std::size_t>{1, 0, 3}));
}

TEST(BatchColumns, AHeaderThatNamesNoOptionIsAMistake) {
  const std::vector<std::string> typo = {"frequency", "powr"};
  EXPECT_EQ(faultOf(&typo), "column 2 (powr): not an option; did you mean 'power'?");
  // A file without a header line: its first record is taken for one, and named wrong.
  const std::vector<std::string> numbers = {"146", "25"};
  EXPECT_EQ(faultOf(&numbers), "column 1 (146): not an option");
  const std::vector<std::string> twice = {"power", "height1", "Power"};
  EXPECT_EQ(faultOf(&twice), "column 3 (Power): named twice");
  const std::vector<std::string> empty = {""};
  EXPECT_EQ(faultOf(&empty), "no header line naming the columns");
  EXPECT_EQ(faultOf(nullptr), "no header line naming the columns");
  // The reader finds a header that breaks the format; its fault is worded here.
  EXPECT_EQ(headerFaultText({HeaderFault::kBrokenHeader,
                             0,
                             {},
                             cli::csvFaultText(cli::CsvFault::kUnterminatedQuote)}),
            "the header line has a quoted field that never ends");
}

}  // namespace
}  // namespace skaldor::link
