#include "console/entry_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/program_end.h"
#include "console/scripted_keyboard.h"
#include "model/numeric_error.h"
#include "screen_expect.h"

namespace skaldor {
namespace {

using testing::screenIs;
using testing::ScreenRows;

const std::string kGlyph = "\u2591";

// A field opened after a prompt on row 3, as the frequency prompt does.
struct FieldFixture : ::testing::Test {
  TextScreen screen;
  ScriptedKeyboard keys;
  EntryField field{screen, keys};

  Entry read(std::size_t maxLength = EntryField::kMaxLength) {
    screen.locate(3, 1);
    screen.printText("Prompt = ");
    return field.readEntry({maxLength});
  }
  static std::string at39(const std::string& text) {
    return "Prompt = " + std::string(29, ' ') + text;
  }
};

TEST_F(FieldFixture, EchoesUpperCasesAndReturnsTextAndValue) {
  keys.type("146\r");
  Entry e = read();
  EXPECT_EQ(e.text, "146");
  EXPECT_EQ(e.value, 146.0f);
  EXPECT_TRUE(screenIs(screen, {{3, at39("146")}}));  // the glyph is blanked on Enter
  EXPECT_EQ(screen.column(), 42);
}

TEST_F(FieldFixture, OnlyLettersAToZAreUpperCased) {
  keys.type("q\xE9z{\r");
  Entry e = read();
  EXPECT_EQ(e.text, "Q\xE9Z{");
  EXPECT_EQ(e.value, 0.0f);
}

TEST_F(FieldFixture, GlyphFollowsTheTypedText) {
  keys.type("12");
  EXPECT_THROW(read(), ProgramEnd);  // the script ends with the field still open
  EXPECT_TRUE(screenIs(screen, {{3, at39("12" + kGlyph)}}));
}

TEST_F(FieldFixture, BackspaceDropsTheLastCharacterAndLeavesItUntilTheNextEvent) {
  keys.type("12\b");
  EXPECT_THROW(read(), ProgramEnd);
  EXPECT_TRUE(screenIs(screen, {{3, at39("12")}}));  // glyph blanked, the 2 still shown

  TextScreen s2;
  ScriptedKeyboard k2("12\b5\r");
  EntryField f2(s2, k2);
  s2.locate(3, 1);
  s2.printText("Prompt = ");
  Entry e = f2.readEntry();
  EXPECT_EQ(e.text, "15");
  EXPECT_EQ(e.value, 15.0f);
  EXPECT_TRUE(screenIs(s2, {{3, at39("15")}}));
}

TEST_F(FieldFixture, BackspaceOnAnEmptyFieldPrintsABlankAndKeepsThePosition) {
  keys.type("\b\b");
  EXPECT_THROW(read(), ProgramEnd);
  EXPECT_TRUE(screenIs(screen, {{3, at39("")}}));
  EXPECT_EQ(screen.column(), 40);  // as with the glyph drawn at 39
  // The glyph comes back with the next phase switch.
  TextScreen s2;
  ScriptedKeyboard k2;
  k2.type("\b").idle(101 + 101);
  EntryField f2(s2, k2);
  s2.locate(3, 1);
  s2.printText("Prompt = ");
  EXPECT_THROW(f2.readEntry(), ProgramEnd);
  EXPECT_TRUE(screenIs(s2, {{3, at39(kGlyph)}}));
}

TEST_F(FieldFixture, GlyphSwitchesPhaseEvery101EmptyPollsAndKeysDoNotResetTheCount) {
  keys.idle(100);
  EXPECT_THROW(read(), ProgramEnd);
  EXPECT_TRUE(screenIs(screen, {{3, at39(kGlyph)}}));

  struct Case {
    int before;
    int after;
    bool glyphShown;
  };
  // 60 + 41 empty polls around a key make one phase: the glyph is blank.
  for (Case c : {Case{60, 40, true}, Case{60, 41, false}, Case{101, 0, false}, Case{101, 101, true},
                 Case{0, 202, true}}) {
    TextScreen s;
    ScriptedKeyboard k;
    k.idle(c.before).type("7").idle(c.after);
    EntryField f(s, k);
    s.locate(3, 1);
    s.printText("Prompt = ");
    EXPECT_THROW(f.readEntry(), ProgramEnd);
    EXPECT_TRUE(screenIs(s, {{3, at39(c.glyphShown ? "7" + kGlyph : "7")}}))
        << c.before << " + " << c.after;
  }
}

TEST(EntryField, AnIdleFieldAsksForThePollsLeftInThePhaseInOneCall) {
  // The scripted keys, with the number of empty polls each poll call asked for written down.
  struct RecordingKeyboard : Keyboard {
    ScriptedKeyboard keys;
    std::vector<int> requests;
    PollResult poll(int maxEmptyPolls) override {
      requests.push_back(maxEmptyPolls);
      return keys.poll(maxEmptyPolls);
    }
    bool isInteractiveConsole() const override { return false; }
    void awaitKeyBeforeEnd() override {}
  } keyboard;
  keyboard.keys.idle(30).type("1").idle(71 + 101 + 101);
  TextScreen screen;
  EntryField field(screen, keyboard);
  EXPECT_THROW(field.readEntry(), ProgramEnd);
  // A key after 30 polls leaves 71 in the phase; then whole phases.
  EXPECT_EQ(keyboard.requests, (std::vector<int>{101, 71, 101, 101, 101}));
}

TEST_F(FieldFixture, ExtendedKeyEchoesBothCharactersAndEndsTheNumber) {
  keys.type("1").extendedKey(75).type("2\r");
  Entry e = read();
  EXPECT_EQ(e.text, std::string("1\0K2", 4));
  EXPECT_EQ(e.value, 1.0f);
  EXPECT_TRUE(screenIs(screen, {{3, at39("1 K2")}}));
  // Two Backspaces take back a two-character key.
  TextScreen s2;
  ScriptedKeyboard k2;
  k2.type("1").extendedKey(72).type("\b\b5\r");
  EntryField f2(s2, k2);
  EXPECT_EQ(f2.readEntry().text, "15");
}

TEST_F(FieldFixture, KeysBeyondTheLimitAreRefusedWithABeep) {
  keys.type(std::string(42, '1') + "\b\r");
  Entry e = read();
  EXPECT_EQ(e.text, std::string(39, '1'));
  EXPECT_EQ(screen.takeBeeps(), 2);

  TextScreen s2;
  ScriptedKeyboard k2("SUBURBAN\r");
  EntryField f2(s2, k2);
  s2.locate(15, 1);
  EXPECT_EQ(f2.readEntry({3}).text, "SUB");
  EXPECT_TRUE(screenIs(s2, {{15, std::string(38, ' ') + "SUB"}}));
  // A two-character key that would pass the limit is refused whole.
  TextScreen s3;
  ScriptedKeyboard k3;
  k3.type("12").extendedKey(72).type("\r");
  EntryField f3(s3, k3);
  EXPECT_EQ(f3.readEntry({3}).text, "12");
}

TEST_F(FieldFixture, AFieldKeptToItsRowRefusesKeysThatMoveThePosition) {
  // Tab, line feed, Ctrl+K, Ctrl+L and the cursor codes would carry the echo off the row.
  keys.type(
          "1\t\n\v\f\x1c\x1d\x1e\x1f"
          "2")
      .extendedKey(72)
      .type("\r");
  screen.locate(7, 1);
  screen.printText(" 1  Xmtr #1: Power Out (W.)");
  Entry e = field.readEntry({10, /*keepToRow=*/true});
  EXPECT_EQ(e.text, std::string("12\0H", 4));
  EXPECT_EQ(screen.takeBeeps(), 8);
  EXPECT_TRUE(screenIs(screen, {{7, " 1  Xmtr #1: Power Out (W.)           12 H"}}));
  EXPECT_EQ(screen.row(), 7);
  EXPECT_EQ(screen.column(), 43);
}

TEST_F(FieldFixture, OpensOnTheNextRowWhenThePromptRunsPastColumn39) {
  screen.locate(20, 1);
  screen.printText("Alter parameter No., F=Freq. or Q=Quit ");
  keys.type("3\r");
  EXPECT_EQ(field.readEntry().text, "3");
  EXPECT_TRUE(screenIs(
      screen, {{20, "Alter parameter No., F=Freq. or Q=Quit "}, {21, std::string(38, ' ') + "3"}}));
}

TEST_F(FieldFixture, EraseBackNeverLeavesTheScreen) {
  // Five Tabs and seven digits carry the glyph to column 80; Enter then blanks column 80 of the
  // same row.
  keys.type("\t\t\t\t\t1234567\r");
  Entry e = read();
  EXPECT_EQ(e.value, 1234567.0f);
  EXPECT_EQ(screen.row(), 3);
  EXPECT_EQ(screen.column(), 80);
  EXPECT_TRUE(screenIs(screen, {{3, at39(std::string(34, ' ') + "1234567")}}));

  // Ctrl+L clears the screen and homes; two Backspaces then stand at column 1.
  TextScreen s2;
  ScriptedKeyboard k2("5\f\b\b\b7\r");
  EntryField f2(s2, k2);
  s2.locate(3, 1);
  Entry e2 = f2.readEntry();
  EXPECT_EQ(e2.text, "7");
  EXPECT_TRUE(screenIs(s2, {{1, "7"}}));
}

TEST(EntryField, CtrlGBeepsAndIsNotKeptInAnyField) {
  // Its echo would only beep and take no cell: kept, the text would hold more than the screen
  // shows, and Backspace would take back a character the screen never showed.
  struct Case {
    std::string typed;
    std::string text;
    float value;
  };
  for (bool keepToRow : {false, true}) {
    for (const Case& c : {
             Case{"2\a5\r", "25", 25.0f}, Case{"\a4\r", "4", 4.0f}, Case{"12\a\b5\r", "15", 15.0f},
             Case{"1\a\a\a46\r", "146", 146.0f},
             Case{std::string("3\0\a7\r", 5), "37", 37.0f},  // a two-character key with code 7
         }) {
      SCOPED_TRACE((keepToRow ? "kept to its row: " : "free: ") + c.text);
      TextScreen screen;
      ScriptedKeyboard keys;
      for (std::size_t i = 0; i < c.typed.size(); ++i) {
        if (c.typed[i] == '\0') {
          keys.key(c.typed.substr(i, 2));
          ++i;
        } else {
          keys.type(c.typed.substr(i, 1));
        }
      }
      EntryField field(screen, keys);
      screen.locate(7, 1);
      screen.printText(" 1  Xmtr #1: Power Out (W.)");
      const Entry e = field.readEntry({10, keepToRow});
      EXPECT_EQ(e.text, c.text);
      EXPECT_EQ(e.value, c.value);
      EXPECT_EQ(screen.takeBeeps(), std::count(c.typed.begin(), c.typed.end(), '\a'));
      EXPECT_TRUE(screenIs(screen, {{7, " 1  Xmtr #1: Power Out (W.)           " + c.text}}));
      EXPECT_EQ(screen.column(), 39 + static_cast<int>(c.text.size()));
    }
  }
}

TEST_F(FieldFixture, ConversionErrorsAreThrownWithTheEchoLeftAsTyped) {
  struct Case {
    std::string typed;
    NumericFault fault;
  };
  for (const Case& c :
       {Case{"1E39", NumericFault::kOverflow}, Case{"5.5%", NumericFault::kTypeMismatch}}) {
    SCOPED_TRACE(c.typed);
    TextScreen s;
    ScriptedKeyboard k(c.typed + "\rmore keys\r");
    EntryField f(s, k);
    s.locate(3, 1);
    s.printText("Prompt = ");
    try {
      f.readEntry();
      ADD_FAILURE() << "no error for " << c.typed;
    } catch (const NumericError& error) {
      EXPECT_EQ(error.fault, c.fault);
    }
    // The glyph is blanked and nothing else is drawn: reporting the error is not the field's job.
    EXPECT_TRUE(screenIs(s, {{3, at39(c.typed)}}));
    EXPECT_EQ(s.row(), 3);
    EXPECT_EQ(s.column(), 39 + static_cast<int>(c.typed.size()));
  }
}

}  // namespace
}  // namespace skaldor
