/*
 * Checks which float textValue() reads from a text, which NumericError it raises, and which texts
 * spellsOneNumber() accepts as one complete number. Tables of values go through expectValues() and
 * tables of faults through expectFaults(); both report a failing row and go on with the next.
 * Together the cases fix the reader's rules: blanks are skipped, reading stops at the first
 * character that does not fit, and the result is rounded once, to the nearest float with ties to
 * even.
 */
#include "console/text_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <string>
#include <string_view>

#include "console/float_chars.h"
#include "console/program_end.h"

namespace skaldor {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

struct ValueCase {
  // A view rather than a C string, so that a literal with the sv suffix can carry a NUL byte in
  // its middle.
  std::string_view text;
  float value;
};

struct FaultCase {
  std::string_view text;
  NumericFault fault;
};

// The text with control characters shown as \xNN, so a failing case names its input.
std::string shown(std::string_view text) {
  std::string out = "\"";
  // Unsigned, so that bytes from 0x80 up pass the c >= 127 test and print as two hex digits even
  // where plain char is signed.
  for (unsigned char c : text) {
    if (c < 32 || c >= 127) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Compares bit patterns, so a wrong last bit or a negative zero fails too.
void expectValues(const ValueCase* begin, const ValueCase* end) {
  for (const ValueCase* c = begin; c != end; ++c) {
    float got = 0.0f;
    try {
      // A fault is caught for each row, so one bad case neither hides its own text nor stops the
      // rows after it.
      got = textValue(c->text);
    } catch (const NumericError& error) {
      ADD_FAILURE() << shown(c->text) << " raised fault " << static_cast<int>(error.fault);
      continue;
    }
    // Nine significant digits tell any two floats apart; with the default six, 16777216 and
    // 16777218 would both print as 1.67772e+07.
    EXPECT_EQ(floatBits(got), floatBits(c->value))
        << shown(c->text) << " gave " << std::setprecision(9) << got << ", want " << c->value;
  }
}

void expectFaults(const FaultCase* begin, const FaultCase* end) {
  for (const FaultCase* c = begin; c != end; ++c) {
    try {
      float got = textValue(c->text);
      // Reached only when textValue() returned, so a missing fault fails here and a fault of the
      // wrong kind fails in the handler.
      ADD_FAILURE() << shown(c->text) << " gave " << got << " instead of a fault";
    } catch (const NumericError& error) {
      EXPECT_EQ(error.fault, c->fault) << shown(c->text);
    }
  }
}

TEST(TextValue, ReadsDecimalNumbers) {
  // Only one sign is read, so "--5" has no number where one should start and gives 0, while
  // "1.5-3" keeps the 1.5 before the stray sign. Some literals are split because an escape would
  // swallow the digit after it: "\02" is a single byte, not a NUL and a 2.
  static constexpr ValueCase kCases[] = {
      {"146", 146.0f},
      {"", 0.0f},
      {"   ", 0.0f},
      {"1 2 3", 123.0f},
      {"- 4 . 5", -4.5f},
      {"\t1\n2\r3 ", 123.0f},
      {"+7", 7.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"-0", 0.0f},  // plain zero, no negative zero
      {"--5", 0.0f},
      {"+-5", 0.0f},
      {"-", 0.0f},
      {".", 0.0f},
      {"1.2.3", 1.2f},
      {"1.5-3", 1.5f},
      {"3.5X", 3.5f},
      {"X3", 0.0f},
      {"Q", 0.0f},
      {"E5", 0.0f},
      {"1\0"
       "2"sv,
       1.0f},
      {"1\0K2"sv, 1.0f},  // an extended key typed between the digits
      {"2\x80"
       "3"sv,
       2.0f},
  };
  expectValues(std::begin(kCases), std::end(kCases));
}

TEST(TextValue, ReadsExponents) {
  // D works like E, and an exponent without digits counts as none. A second exponent or a point
  // ends the number, so "1E3.5" is 1000. The smallest float is about 1.4E-45; 1E-46 is less than
  // half of it and becomes plain zero, for negative input too. Zero digits stay zero however large
  // the exponent.
  static constexpr ValueCase kCases[] = {
      {"1E3", 1000.0f},
      {"1e3", 1000.0f},
      {"1D3", 1000.0f},
      {"2.5d-1", 0.25f},
      {"1E", 1.0f},
      {"1E+", 1.0f},
      {"1E-", 1.0f},
      {"1 E - 3", 0.001f},
      {"1E+-3", 1.0f},
      {"1E3E4", 1000.0f},
      {"1E3.5", 1000.0f},
      {".E5", 0.0f},
      {"0E99999", 0.0f},
      {"1E-46", 0.0f},
      {"-1E-46", 0.0f},
      {"1.4E-45", std::numeric_limits<float>::denorm_min()},
      {"1E-99999999999999999999", 0.0f},
  };
  expectValues(std::begin(kCases), std::end(kCases));
}

TEST(TextValue, RoundsOnceToTheNearestFloat) {
  // From 2^24 = 16777216 up, floats are 2 apart, so 16777217 is a tie and goes to the even
  // neighbour. Eighteen digits count, and leading zeros, before or after the point, do not use
  // them up.
  static constexpr ValueCase kCases[] = {
      // Halfway between 16777216 and 16777218 plus a little: through double the little is lost
      // and the tie goes down to even.
      {"16777217.000000001", 16777218.0f},
      {"16777217", 16777216.0f},
      {"16777217.00000000001", 16777216.0f},  // the 19th digit does not count
      {"0.1", 0.1f},
      {"3.4028235E38", std::numeric_limits<float>::max()},
      {"-3.4028235E38", -std::numeric_limits<float>::max()},
      {"3.40282356779733661E38", std::numeric_limits<float>::max()},
      // Past the 18th digit the tail does not count, even across the overflow threshold:
      // 2^128 - 2^103 written out in full reads as 340282356779733661E21.
      {"3.402823567797336619999E38", std::numeric_limits<float>::max()},
      {"340282356779733661637539395458142568448", std::numeric_limits<float>::max()},
      {"1.17549435E-38", std::numeric_limits<float>::min()},
      {"123456789012345678901234567890", 1.23456789012345678e29f},
      {"00000000000000000000000000012.5", 12.5f},
      {"0.00000000000000000000000000000000000000000000000000100000000000000000000E50", 0.1f},
  };
  expectValues(std::begin(kCases), std::end(kCases));
}

TEST(TextValue, ReadsHexAndOctal) {
  // A value that fits 16 bits is read as signed: &HFFFF is 65535 - 65536 = -1, while &H10000 needs
  // a 17th bit and stays 65536. It is the value that decides, not the number of digits, so leading
  // zeros change nothing. Without a letter the digits are octal: &17 is 8 + 7 = 15, and &18 stops
  // before the 8.
  static constexpr ValueCase kCases[] = {
      {"&H10", 16.0f},
      {"&h1f", 31.0f},
      {"&HFFFF", -1.0f},
      {"&H8000", -32768.0f},
      {"&H7FFF", 32767.0f},
      {"& H 1 0", 16.0f},
      {"  &H10", 16.0f},
      {"&H00000000000000000001", 1.0f},
      {"&H10000", 65536.0f},
      {"&H7FFFFFFF", 2147483647.0f},
      {"&HFG", 15.0f},
      {"&O17", 15.0f},
      {"&o177777", -1.0f},
      {"&17", 15.0f},
      {"&18", 1.0f},
      {"&O8", 0.0f},
      {"&9", 0.0f},
      {"&", 0.0f},
      {"&H", 0.0f},
      {"&O", 0.0f},
      {"&X", 0.0f},
      {"&H10!", 16.0f},
      {"&HFFFF%", -1.0f},
      {"&H10000&", 65536.0f},
      {"&H7FFFFFFF&", 2147483647.0f},
  };
  expectValues(std::begin(kCases), std::end(kCases));
}

TEST(TextValue, HexAndOctalPast16BitsAreTheWholeNumberRoundedOnce) {
  // Unlike decimal digits past the 18th, every bit here counts towards rounding.
  // &H10000010000000000000001 is 0x1000001 * 2^64 + 1; without the final 1 it would be a tie and
  // go down to 0x1000000 * 2^64.
  static constexpr ValueCase kCases[] = {
      {"&HFFFFFFFF", 4294967295.0f},
      {"&O37777777777", 4294967295.0f},
      {"&H80000000", 2147483648.0f},
      {"&H100000000", 4294967296.0f},
      {"&O40000000000", 4294967296.0f},
      {"&H123456789ABCDEF", 0x123456789ABCDEFp0f},
      // Halfway between two floats: the tie goes to the even one.
      {"&H1000001", 16777216.0f},
      {"&H1000003", 16777220.0f},
      {"&O100000001", 16777216.0f},
      // Past the halfway point only by a bit far below it, which must still count.
      {"&H10000010000000000000001", 0x1000002p64f},
      // Just below the overflow threshold 2^128 - 2^103, written out in full.
      {"&HFFFFFF7FFFFFFFFFFFFFFFFFFFFFFFFF", std::numeric_limits<float>::max()},
      {"&H0000000000000000000000000000000000000000FFFFFF00000000000000000000000000",
       std::numeric_limits<float>::max()},
  };
  expectValues(std::begin(kCases), std::end(kCases));
}

TEST(TextValue, AcceptsTypeMarksThatSuitTheNumber) {
  // "%" takes whole numbers of signed 16-bit range and "&" of signed 32-bit range, with the sign
  // counted in, so -32768% passes though 32768% does not. "!" and "#" suit any number, even a
  // missing one. What follows the first mark is ignored, and in "5X%" reading ends at the X before
  // the mark is seen.
  static constexpr ValueCase kCases[] = {
      {"5%", 5.0f},
      {"5 %", 5.0f},
      {"-32768%", -32768.0f},
      {"32767%", 32767.0f},
      {"00012%", 12.0f},
      {"5&", 5.0f},
      {"-2147483648&", -2147483648.0f},
      {"2147483647&", 2147483647.0f},
      {"5!", 5.0f},
      {"5.5!", 5.5f},
      {"1E3#", 1000.0f},
      {"#", 0.0f},
      {"!", 0.0f},
      {"5!%", 5.0f},
      {"5%%", 5.0f},
      {"X%", 0.0f},
      {"5X%", 5.0f},
  };
  expectValues(std::begin(kCases), std::end(kCases));
}

TEST(TextValue, RejectsMisplacedTypeMarks) {
  constexpr NumericFault kMismatch = NumericFault::kTypeMismatch;
  // The spelling matters, not just the value: "5.%" and "1E3%" are whole and in range, yet the
  // point or the exponent rules them out. Both marks also need a digit, so "&H%" faults where "&H"
  // alone reads as 0. "1E39%" reports the mismatch, not the overflow that "1E39" raises.
  static constexpr FaultCase kCases[] = {
      {"5.5%", kMismatch},
      {"5.5 %", kMismatch},
      {"%", kMismatch},
      {" %", kMismatch},
      {"-%", kMismatch},
      {".%", kMismatch},
      {"5.%", kMismatch},
      {"1E3%", kMismatch},
      {"1E%", kMismatch},
      {"40000%", kMismatch},
      {"32768%", kMismatch},
      {"-32769%", kMismatch},
      {"1234567890123456789%", kMismatch},
      {"5.5&", kMismatch},
      {"2147483648&", kMismatch},
      {"-2147483649&", kMismatch},
      {"1E39%", kMismatch},
      {"-&H10", kMismatch},
      {"&H10000%", kMismatch},
      {"&H80000000&", kMismatch},  // "&" asks for a signed 32-bit number
      {"&HFFFFFFFF&", kMismatch},
      {"&H100000000&", kMismatch},
      {"&H10000000000000000000&", kMismatch},
      {"&H%", kMismatch},
      {"&&", kMismatch},
  };
  expectFaults(std::begin(kCases), std::end(kCases));
}

TEST(TextValue, OverflowsFromTwoToThe128MinusTwoToThe103) {
  constexpr NumericFault kOverflow = NumericFault::kOverflow;
  // The largest float is 2^128 - 2^104, so 2^128 - 2^103 lies halfway to 2^128, and from there on
  // a number overflows. In decimal, one step of the 18th digit decides: ...661E38 still gives the
  // largest float, ...662E38 does not. &HFFFFFF8 followed by zeros is exactly the threshold.
  static constexpr FaultCase kCases[] = {
      {"1E39", kOverflow},
      {"-1E39", kOverflow},
      {"3.4028236E38", kOverflow},
      {"3.40282356779733662E38", kOverflow},
      {"340282356779733662000000000000000000000", kOverflow},
      {"1E99999999999999999999", kOverflow},
      {"1E99999999999999999999-99999999999999999999", kOverflow},
      {"&HFFFFFF80000000000000000000000000", kOverflow},
      {"&H100000000000000000000000000000000", kOverflow},
      {"&O4000000000000000000000000000000000000000000", kOverflow},
      {"&H1000000000000000000000000000000000000000000000000", kOverflow},
  };
  expectFaults(std::begin(kCases), std::end(kCases));
}

TEST(TextValue, LongTextsStaySound) {
  const std::string million(1000000, '0');
  EXPECT_EQ(textValue("." + million + "1"), 0.0f);
  // An exponent of a million digits must act as a huge one and not wrap round in an integer.
  EXPECT_EQ(textValue("1E-" + std::string(1000000, '9')), 0.0f);
  EXPECT_EQ(textValue(million + "7"), 7.0f);
  // Digits and exponent are each extreme but cancel out: 10^1000000 * 10^-999998 = 100. Limiting
  // either before they are combined would give a wrong result.
  EXPECT_EQ(textValue("1" + million + "E-999998"), 100.0f);
  // The same from the other side: the 1 stands at 10^-1000001.
  EXPECT_EQ(textValue("." + million + "1E1000001"), 1.0f);
  EXPECT_EQ(textValue("&H" + million + "F"), 15.0f);
  EXPECT_THROW(textValue("&H1" + million), NumericError);
  EXPECT_THROW(textValue("1" + million), NumericError);
  EXPECT_THROW(textValue("1E" + std::string(1000000, '9')), NumericError);
}

TEST(TextValue, OneNumberSpelledWithNothingLeftOver) {
  // Only the spelling is judged: "5.5%" passes here although textValue() raises a type mismatch
  // for it, and an unfinished exponent such as "1E" is accepted.
  for (const char* text : {"25", "1E3",  "1e3",     "1D-2",    "1E",   "1E+",   "-.5",  "+3",
                           ".5", "5.",   " 1 2 3 ", "- 4 . 5", "&H10", "&hff",  "&O17", "&17",
                           "5%", "5.5%", "7&",      "2!",      "2#",   "&H10%", "0"}) {
    EXPECT_TRUE(spellsOneNumber(text)) << text;
  }
  // textValue reads a number from the start of these and ignores the rest, or reads 0.
  for (const char* text :
       {"",   " ",  "abc", "3.5X", "25W", "1.5-3", "--5",   "E5",    ".", "-",   "+",   "&",
        "&H", "&O", "&8",  "%",    "5%%", "1..2",  "1E5.5", "1E3E3", "Q", "1,5", "0x10"}) {
    // At least one digit is needed, so "-", "." and "&H" fail, and so does anything after the
    // number or its one type mark, as in "5%%". The quotes make the empty and the blank text
    // visible in a failure.
    EXPECT_FALSE(spellsOneNumber(text)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace skaldor
