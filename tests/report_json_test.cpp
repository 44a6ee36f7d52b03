// Every JSON document and line the program writes, read back by an independent parser
// (nlohmann-json): each parses, holds what it was given, and is laid out, numbers and escapes
// included, exactly as the library writes the values it read from it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "link/link.h"
#include "link/report_json.h"
#include "link/solve.h"
#include "link/sweep.h"

namespace skaldor::link {
namespace {

using Json = nlohmann::ordered_json;

// What a writer wrote, all of it.
template <typename Write>
std::string written(Write write) {
  std::string text;
  Output out([&](std::string_view chunk) {
    text += chunk;
    return 0;
  });
  write(out);
  out.flush();
  return text;
}

// The document parsed, after checking that the library writes it back byte for byte.
Json readDocument(const std::string& text) {
  const Json read = Json::parse(text);
  EXPECT_EQ(read.dump(2) + "\n", text);
  return read;
}

TEST(ReportJson, RangeSweepAndSolveReadBackAsTheyAreWritten) {
  const Link link = readLink(exampleLink());
  const LinkFigures figures = figuresOf(link);
  const Json range =
      readDocument(written([&](Output& out) { writeRangeJson(out, link, figures); }));
  EXPECT_EQ(range["layout_version"], 2);
  EXPECT_EQ(range["parameters"].size(), 10U);
  EXPECT_EQ(range["range"]["shown"], "19.1");
  EXPECT_EQ(range["range"]["value"].get<double>(), 19.090254);
  EXPECT_EQ(range["parameters"][0]["label"], "Xmtr #1: Power Out (W.)");

  const Sweep sweep = runSweep(exampleLink(), 3, {"10", "1000", "0.5"});
  const Json swept = readDocument(written([&](Output& out) { writeSweepJson(out, sweep); }));
  ASSERT_EQ(swept["points"].size(), sweep.size());
  EXPECT_EQ(swept["points"][1]["value"].get<double>(), 10.5);

  const Solve solve = runSolve(exampleLink(), 1, "19");
  const Json solved = readDocument(written([&](Output& out) { writeSolveJson(out, solve); }));
  EXPECT_EQ(solved["solve"]["bound"], "least");
  EXPECT_EQ(solved["solve"]["target_range"].get<double>(), 19.0);
}

// A row's mistake carries what the row held, whatever its bytes: quotes, backslashes, controls,
// characters of every length, and bytes that are no part of a character, which text shows as
// \xHH; the rows around it are written whole.
TEST(ReportJson, JsonLinesCarryAnyTextOfARowAndEveryRowAroundIt) {
  const Link link = readLink(exampleLink());
  const LinkFigures figures = figuresOf(link);
  const std::string value =
      "2\"5\\ \t\x01 \xc3\xa9\xe2\x94\x94\xf0\x9f\x93\xa1 \xff\xc0\xaf\xed\xa0\x80";
  const std::string shown =
      "2\"5\\ \t\x01 \xc3\xa9\xe2\x94\x94\xf0\x9f\x93\xa1 \\xff\\xc0\\xaf\\xed\\xa0\\x80";
  const std::string lines = written([&](Output& out) {
    const std::unique_ptr<BatchWriter> batch = makeJsonBatch(out);
    batch->header();
    batch->result(2, link, figures, {});
    batch->mistake(
        3, {"--power " + value + ": not a number", ValueMistake{"power", value, "not a number"}},
        {});
    batch->mistake(4, {"6 fields where the header has 11", std::nullopt}, {});
    batch->result(5, link, figures, {});
  });
  std::istringstream in(lines);
  std::vector<Json> rows;
  for (std::string line; std::getline(in, line);) {
    rows.push_back(Json::parse(line));
    EXPECT_EQ(rows.back().dump(), line);
  }
  ASSERT_EQ(rows.size(), 4U);
  EXPECT_EQ(rows[0]["row"], 2);
  EXPECT_EQ(rows[0]["range"]["shown"], "19.1");
  EXPECT_EQ(rows[1]["error"], (Json{{"message", "--power " + shown + ": not a number"},
                                    {"option", "power"},
                                    {"value", shown},
                                    {"reason", "not a number"}}));
  EXPECT_EQ(rows[2]["error"], (Json{{"message", "6 fields where the header has 11"}}));
  rows[3]["row"] = 2;
  EXPECT_EQ(rows[3], rows[0]);
}

}  // namespace
}  // namespace skaldor::link
