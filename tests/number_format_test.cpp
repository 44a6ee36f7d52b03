// The two number forms of the screen: the plain form of printNumber and the picture "####.#".

#include "console/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace skaldor {
namespace {

TEST(NumberFormat, PlainNumbers) {
  struct Case {
    float value;
    const char* text;
  };
  for (Case c :
       {Case{1, " 1 "}, Case{10, " 10 "}, Case{2.5f, " 2.5 "}, Case{-6, "-6 "},
        Case{0.04f, " .04 "}, Case{0.5f, " .5 "}, Case{1.5e-7f, " 1.5E-07 "},
        Case{1e-7f, " .0000001 "}, Case{0, " 0 "}, Case{-0.0f, " 0 "}, Case{1e12f, " 1E+12 "},
        Case{-1e12f, "-1E+12 "}, Case{1e38f, " 1E+38 "}, Case{1234567, " 1234567 "},
        Case{12345678, " 1.234568E+07 "}, Case{9999999.5f, " 1E+07 "}, Case{1.0f / 3, " .3333333 "},
        Case{67.6f, " 67.6 "}, Case{0.1f, " .1 "},
        // Whole numbers up to seven digits are written out; from 10^7 on they take an exponent.
        Case{9999999, " 9999999 "}, Case{-9999999, "-9999999 "}, Case{10000000, " 1E+07 "},
        Case{16777216, " 1.677722E+07 "}, Case{123456, " 123456 "}}) {
    EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
  }
}

TEST(NumberFormat, Picture) {
  struct Case {
    float value;
    const char* text;
  };
  for (Case c : {
           Case{0, "   0.0"},
           Case{-0.0f, "   0.0"},
           Case{-0.04f, "  -0.0"},
           Case{0.05f, "   0.1"},
           Case{0.15f, "   0.2"},  // stored as 0.15000000596
           Case{0.25f, "   0.3"},  // an exact half goes up
           Case{0.35f, "   0.3"},  // stored as 0.34999999404
           Case{0.5f, "   0.5"},
           Case{2.25f, "   2.3"},
           Case{12.25f, "  12.3"},
           Case{-6, "  -6.0"},
           Case{13.9794f, "  14.0"},
           Case{67.6f, "  67.6"},
           Case{-999.9f, "-999.9"},
           Case{999.95f, "1000.0"},
           Case{9999.95f, "%10000.0"},
           Case{10000, "%10000.0"},
           Case{-999.96f, "%-1000.0"},
           Case{99999.95f, "%100000.0"},  // stored as 99999.953
           Case{12345679, "%12345679.0"},
           // Eight places at most: the largest float below 10^8, then 10^8 itself; a
           // negative value's sign takes one of the places.
           Case{99999992, "%99999992.0"},
           Case{1e8f, "% 100.0E+06"},
           Case{-9999999, "%-9999999.0"},
           Case{-1e7f, "%-100.0E+05"},
           Case{-12345678, "%-123.5E+05"},
           Case{99999999.5f, "% 100.0E+06"},
           Case{1e12f, "% 100.0E+10"},
           Case{-1e12f, "%-100.0E+10"},
           Case{1e38f, "% 100.0E+36"},
           Case{std::numeric_limits<float>::max(), "% 340.3E+36"},
       }) {
    EXPECT_EQ(formatPicture(c.value), c.text) << c.value;
  }
}

// A figure worked out past the largest float (a far range in km) in the picture's exponent form;
// within the float range, as its float is.
TEST(NumberFormat, WidePicture) {
  struct Case {
    double value;
    const char* text;
  };
  for (Case c : {
           Case{4.558e38, "% 455.8E+36"}, Case{-4.558e38, "%-455.8E+36"},
           Case{5.4763e38, "% 547.6E+36"},
           Case{9.9995e38, "% 100.0E+37"},  // 1000 at four digits: the exponent goes up
           Case{1e300, "% 100.0E+298"}, Case{3.4028235e38, "% 340.3E+36"}, Case{67.6, "  67.6"},
           Case{0.15, "   0.2"},  // as the float 0.15 is: 0.15000000596
       }) {
    EXPECT_EQ(formatWidePicture(c.value), c.text) << c.value;
  }
}

}  // namespace
}  // namespace skaldor
