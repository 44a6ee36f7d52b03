// A file of links names its columns by option: names, repeats, near misses and missing headers.
#include "cli/batch_columns.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace skaldor::cli {
namespace {

constexpr std::array<std::string_view, 4> kNames = {"frequency", "power", "height1", "height2"};

CsvRecord header(std::vector<std::string> fields) {
  CsvRecord record;
  record.row = 1;
  record.fields = std::move(fields);
  return record;
}

std::string faultOf(const CsvRecord* record) {
  const auto columns = columnsOf(record, kNames);
  EXPECT_TRUE(std::holds_alternative<HeaderFault>(columns));
  return std::holds_alternative<HeaderFault>(columns)
             ? headerFaultText(std::get<HeaderFault>(columns))
             : "";
}

TEST(BatchColumns, EachColumnGivesTheOptionItNames) {
  const CsvRecord record = header({"power", " Frequency ", "HEIGHT2"});
  const auto columns = columnsOf(&record, kNames);
  ASSERT_TRUE(std::holds_alternative<std::vector<std::size_t>>(columns));
  EXPECT_EQ(std::get<std::vector<std::size_t>>(columns), (std::vector<std::size_t>{1, 0, 3}));
}

TEST(BatchColumns, AHeaderThatNamesNoOptionIsAMistake) {
  const CsvRecord typo = header({"frequency", "powr"});
  EXPECT_EQ(faultOf(&typo), "column 2 (powr): not an option; did you mean 'power'?");
  // A file without a header line: its first record is taken for one, and named wrong.
  const CsvRecord numbers = header({"146", "25"});
  EXPECT_EQ(faultOf(&numbers), "column 1 (146): not an option");
  const CsvRecord twice = header({"power", "height1", "Power"});
  EXPECT_EQ(faultOf(&twice), "column 3 (Power): named twice");
  const CsvRecord empty = header({""});
  EXPECT_EQ(faultOf(&empty), "no header line naming the columns");
  EXPECT_EQ(faultOf(nullptr), "no header line naming the columns");
  CsvRecord broken;
  broken.fault = CsvFault::kUnterminatedQuote;
  EXPECT_EQ(faultOf(&broken), "the header line has a quoted field that never ends");
}

}  // namespace
}  // namespace skaldor::cli
