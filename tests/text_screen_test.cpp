#include "console/text_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "screen_expect.h"

namespace skaldor {
namespace {

using testing::screenIs;
using namespace std::string_literals;

struct Position {
  int row;
  int column;
};

Position rawPosition(const TextScreen& s) {
  return {s.row(), s.column()};
}

void expectAt(const TextScreen& s, int row, int column) {
  EXPECT_EQ(s.row(), row);
  EXPECT_EQ(s.column(), column);
}

TEST(TextScreen, PendingWrapDefersTheMoveToTheNextRow) {
  TextScreen s;
  s.locate(5, 79);
  s.printText("ab");
  expectAt(s, 5, 81);
  s.printText("c");
  expectAt(s, 6, 2);

  // An explicit move cancels the pending wrap.
  s.locate(7, 80);
  s.printText("x");
  s.locate(7, 1);
  s.printText("y");
  EXPECT_TRUE(screenIs(s, {{5, std::string(78, ' ') + "ab"},
                           {6, "c"},
                           {7, std::string("y").append(78, ' ').append("x")}}));
}

TEST(TextScreen, EightyBlanksAndALineEndAdvanceOneRowOnly) {
  TextScreen s;
  s.locate(17, 1);
  s.printBlanks(80, After::kLineEnd);
  expectAt(s, 18, 1);
  s.printText(std::string(80, ' '), After::kLineEnd);
  expectAt(s, 19, 1);
}

TEST(TextScreen, PrintedBlanksAreATextOfBlanks) {
  // Room check, wrap, erasing and what follows, from every column and past the row's end.
  for (int count : {0, 1, 2, 30, 78, 79, 80, 81, 170}) {
    for (int column = 1; column <= TextScreen::kPendingWrapColumn; ++column) {
      for (After after : {After::kNothing, After::kZoneAdvance, After::kLineEnd}) {
        TextScreen blanks;
        TextScreen text;
        for (TextScreen* s : {&blanks, &text}) {
          for (int row = 1; row <= TextScreen::kRows; ++row) {
            s->locate(row, 1);
            s->printText(std::string(80, 'x'));
          }
          s->locate(23, std::min(column, TextScreen::kColumns));
          if (column == TextScreen::kPendingWrapColumn) s->printText("y");
        }
        blanks.printBlanks(count, after);
        text.printText(std::string(static_cast<std::size_t>(count), ' '), after);
        ASSERT_EQ(blanks.screenText(), text.screenText()) << count << " from " << column;
        ASSERT_EQ(rawPosition(blanks).row, rawPosition(text).row) << count << " from " << column;
        ASSERT_EQ(rawPosition(blanks).column, rawPosition(text).column)
            << count << " from " << column;
      }
    }
  }
}

TEST(TextScreen, PendingWrapOnTheLastRowsGoesOnAtRow24) {
  // From row 24 and from row 25 the next character scrolls rows 1 to 24 and lands on row 24.
  TextScreen s;
  s.locate(24, 80);
  s.printText("x");
  s.printText("y");
  expectAt(s, 24, 2);
  s.locate(25, 80);
  s.printText("w");
  s.printText("z");
  expectAt(s, 24, 2);
  EXPECT_TRUE(screenIs(
      s,
      {{22, std::string(79, ' ') + "x"}, {23, "y"}, {24, "z"}, {25, std::string(79, ' ') + "w"}}));
}

TEST(TextScreen, LineEndScrollsRowsOneTo24AndLeavesRow25) {
  TextScreen s;
  s.locate(1, 1);
  s.printText("top");
  s.locate(24, 1);
  s.printText("bottom");
  s.locate(25, 1);
  s.printText("status");
  s.locate(24, 10);
  s.lineEnd();
  expectAt(s, 24, 1);
  // From row 25 the scroll happens too and the position lands on row 24.
  s.locate(25, 7);
  s.lineEnd();
  expectAt(s, 24, 1);
  EXPECT_TRUE(screenIs(s, {{22, "bottom"}, {25, "status"}}));
}

TEST(TextScreen, ClearScreenBlanksRow25AndHomes) {
  TextScreen s;
  s.locate(25, 1);
  s.printText("status");
  s.locate(3, 3);
  s.printText("x");
  s.clearScreen();
  expectAt(s, 1, 1);
  EXPECT_TRUE(screenIs(s, {}));
}

TEST(TextScreen, TabWritesBlanksOverWhatWasThere) {
  TextScreen s;
  s.locate(3, 1);
  s.printText(std::string(80, 'x'));
  s.locate(4, 1);
  s.printText(std::string(80, 'y'));

  s.locate(3, 31);
  s.tab(39);  // 8 blanks, columns 31-38
  expectAt(s, 3, 39);
  s.tab(39);  // already there: nothing
  expectAt(s, 3, 39);
  s.locate(3, 40);
  s.tab(39);  // past it: end the row, then blank columns 1-38 of the next
  expectAt(s, 4, 39);
  EXPECT_TRUE(screenIs(s, {{3, std::string(30, 'x') + std::string(8, ' ') + std::string(42, 'x')},
                           {4, std::string(38, ' ') + std::string(42, 'y')}}));
}

TEST(TextScreen, TabTargetWrapsModulo80AndTreatsBelowOneAsOne) {
  struct Case {
    int n;
    int startColumn;
    Position end;
  };
  for (Case c : {Case{49, 49, {5, 49}}, Case{89, 1, {5, 9}}, Case{0, 1, {5, 1}},
                 Case{-7, 3, {6, 1}}, Case{80, 81, {6, 80}}}) {
    TextScreen s;
    if (c.startColumn == 81) {
      s.locate(5, 80);
      s.printText("z");
    } else {
      s.locate(5, c.startColumn);
    }
    s.tab(c.n);
    EXPECT_EQ(rawPosition(s).row, c.end.row) << "tab(" << c.n << ") from " << c.startColumn;
    EXPECT_EQ(rawPosition(s).column, c.end.column) << "tab(" << c.n << ") from " << c.startColumn;
  }
}

TEST(TextScreen, ZoneAdvanceAlwaysWritesAtLeastOneBlank) {
  struct Case {
    int startColumn;
    const char* text;
    Position end;
  };
  for (Case c :
       {Case{39, "S", {9, 43}}, Case{39, "SUB", {9, 43}}, Case{39, "SUBU", {9, 57}},
        Case{1, "", {9, 15}}, Case{1, "12345678901234", {9, 29}}, Case{50, "123456", {9, 57}},
        Case{50, "1234567", {10, 1}}, Case{57, "x", {10, 1}}}) {
    TextScreen s;
    s.locate(9, c.startColumn);
    s.printText(c.text, After::kZoneAdvance);
    EXPECT_EQ(s.row(), c.end.row) << c.text << " from " << c.startColumn;
    EXPECT_EQ(s.column(), c.end.column) << c.text << " from " << c.startColumn;
  }
}

TEST(TextScreen, ItemsThatDoNotFitStartOnTheNextRow) {
  TextScreen s;
  s.locate(2, 76);
  s.printText("12345");  // exactly fits columns 76-80
  expectAt(s, 2, 81);
  s.printText("ab");  // pending wrap: any item ends the line first
  s.locate(5, 78);
  s.printText("abcd");  // does not fit: starts on row 6
  s.locate(7, 1);
  s.printText(std::string(85, 'w'));  // from column 1 a long item just wraps
  s.locate(10, 78);
  s.printNumber(10);  // " 10 " is four cells: does not fit in 78-80
  s.locate(12, 78);
  s.printText("");  // an empty item never moves
  expectAt(s, 12, 78);
  EXPECT_TRUE(screenIs(s, {{2, std::string(75, ' ') + "12345"},
                           {3, "ab"},
                           {6, "abcd"},
                           {7, std::string(80, 'w')},
                           {8, "wwwww"},
                           {11, " 10"}}));
}

TEST(TextScreen, CharacterRules) {
  TextScreen s;
  s.locate(3, 5);
  for (std::uint8_t code : {0, 8, 27, 65}) s.writeChar(code);  // drawn, not acted on
  s.writeChar(7);
  s.writeChar(7);
  EXPECT_EQ(s.takeBeeps(), 2);
  EXPECT_EQ(s.takeBeeps(), 0);
  expectAt(s, 3, 9);
  s.writeChar(9);  // at a tab stop already: still one blank and on to the next
  expectAt(s, 3, 17);
  s.locate(3, 75);
  s.writeChar(9);
  expectAt(s, 3, 81);
  s.writeChar(13);
  expectAt(s, 4, 1);
  s.writeChar(10);
  expectAt(s, 5, 1);
  s.writeChar(29);  // left at column 1: the end of the previous row
  expectAt(s, 4, 80);
  s.writeChar(28);  // right at column 80: the start of the next row
  expectAt(s, 5, 1);
  s.writeChar(30);
  expectAt(s, 4, 1);
  s.locate(1, 4);
  s.writeChar(30);  // up on row 1: nothing
  expectAt(s, 1, 4);
  s.locate(24, 4);
  s.writeChar(31);  // down on row 24: nothing
  expectAt(s, 24, 4);
  s.writeChar(11);
  expectAt(s, 1, 1);
  EXPECT_EQ(s.cell(3, 5), 0);
  EXPECT_EQ(s.cell(3, 6), 8);
  EXPECT_EQ(s.cell(3, 7), 27);
  EXPECT_EQ(s.cell(3, 8), 'A');
  s.writeChar(12);
  EXPECT_TRUE(screenIs(s, {}));
}

TEST(TextScreen, PrintedTextsFollowTheCharacterRulesWhereverTheActingCodeStands) {
  // Each acting code, at every place in texts of 1 to 80 characters among drawn codes (high ones
  // and the drawn codes below 32 included), must do in a printed text what it does when written
  // by itself. From column 1 no room check moves a text.
  const std::string drawn = "AB\xB0\x80\xFF\x00\x08\x1B c"s;
  for (char acting : {'\x07', '\t', '\n', '\x0B', '\x0C', '\r', '\x1C', '\x1D', '\x1E', '\x1F'}) {
    for (std::size_t length = 1; length <= TextScreen::kColumns; ++length) {
      for (std::size_t place = 0; place < length; ++place) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += drawn[i % drawn.size()];
        text[place] = acting;
        TextScreen printed;
        TextScreen byHand;
        for (TextScreen* s : {&printed, &byHand}) s->locate(5, 1);
        printed.printText(text);
        for (char c : text) byHand.writeChar(static_cast<std::uint8_t>(c));
        ASSERT_EQ(printed.screenText(), byHand.screenText())
            << "code " << int(acting) << " at " << place << " of " << length;
        ASSERT_EQ(printed.row(), byHand.row());
        ASSERT_EQ(printed.column(), byHand.column());
        ASSERT_EQ(printed.takeBeeps(), byHand.takeBeeps());
      }
    }
  }
}

TEST(TextScreen, RowsAreShownThroughCodePage437) {
  TextScreen s;
  s.locate(1, 1);
  for (std::uint8_t code : {0, 1, 27, 127, 176, 130, 65}) s.writeChar(code);
  EXPECT_EQ(s.rowText(1), " \u263A\u2190\u2302\u2591\u00E9A" + std::string(73, ' '));
  EXPECT_EQ(s.pipedText(), " \u263A\u2190\u2302\u2591\u00E9A\n");
}

TEST(TextScreen, PipedTextTrimsRowsAndDropsTrailingEmptyRows) {
  TextScreen s;
  s.locate(1, 1);
  s.printText("title   ");
  s.locate(3, 10);
  s.printText("x");
  s.locate(5, 1);
  s.writeChar(0);  // shows as a blank, so it trims like one
  EXPECT_EQ(s.pipedText(), "title\n\n         x\n");
  EXPECT_EQ(TextScreen().pipedText(), "");
}

TEST(TextScreen, PictureHasNoRoomCheck) {
  TextScreen s;
  s.locate(18, 78);
  s.printPicture(14.0f, After::kLineEnd);
  EXPECT_TRUE(screenIs(s, {{18, std::string(77, ' ') + "  1"}, {19, "4.0"}}));
  EXPECT_EQ(s.row(), 20);
}

}  // namespace
}  // namespace skaldor
