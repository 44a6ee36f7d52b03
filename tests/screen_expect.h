#pragma once
// Whole-screen comparison for tests: the expected rows are written out as text; rows not given
// are expected blank, and every row is compared over all 80 columns.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "console/text_screen.h"

namespace skaldor::testing {

// Rows by number (1-25) to their text, trailing blanks optional.
using ScreenRows = std::map<int, std::string>;

inline std::string expectedScreen(const ScreenRows& rows) {
  std::string text;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    auto found = rows.find(row);
    std::string line = found == rows.end() ? "" : found->second;
    // Pad by characters, not bytes, so UTF-8 glyphs in the expectation count as one cell.
    std::size_t cells = 0;
    for (unsigned char c : line) cells += (c & 0xC0) != 0x80;
    if (cells < TextScreen::kColumns) line.append(TextScreen::kColumns - cells, ' ');
    text += line + "\n";
  }
  return text;
}

inline ::testing::AssertionResult screenIs(const TextScreen& screen, const ScreenRows& rows) {
  const std::string expected = expectedScreen(rows);
  const std::string actual = screen.screenText();
  if (expected == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "screen differs\n--- expected\n"
                                       << expected << "--- actual\n"
                                       << actual;
}

}  // namespace skaldor::testing
