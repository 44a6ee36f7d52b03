// Values with units against values worked out independently (60-digit arithmetic, rounded once
// to single precision by exact rationals), and the texts that are no value of a quantity.
#include "units/unit_value.h"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>

#include "model/numeric_error.h"
#include "units/metric.h"

namespace skaldor {
namespace {

struct UnitCase {
  Quantity quantity;
  std::string_view text;
  float value;            // in the screen's unit
  std::string_view unit;  // the unit read; empty for none
};

constexpr UnitCase kCases[] = {
    // 15 m is 15 / 0.3048 ft = 49.2125984...; 1.2 m rounds to 3.937008 ft straight from the
    // decimal, where rounding 1.2 to a float first would give 3.9370081.
    {Quantity::kHeight, "15m", 49.212597f, "m"},
    {Quantity::kHeight, "1.2m", 3.937008f, "m"},
    {Quantity::kHeight, "0.3048 m", 1.0f, "m"},
    {Quantity::kHeight, "1E3m", 3280.8398f, "m"},
    {Quantity::kHeight, "6.1M", 20.013123f, "m"},
    {Quantity::kHeight, "50ft", 50.0f, "ft"},
    {Quantity::kHeight, "50 FT ", 50.0f, "ft"},
    {Quantity::kHeight, "50", 50.0f, ""},
    // A number as the numeric conversion reads it, then its unit.
    {Quantity::kHeight, "&H10m", 52.49344f, "m"},
    {Quantity::kHeight, "5%m", 16.4042f, "m"},
    {Quantity::kHeight, "1 5 m", 49.212597f, "m"},
    {Quantity::kHeight, "2Dft", 2.0f, "ft"},
    {Quantity::kPower, "30dBm", 1.0f, "dBm"},
    {Quantity::kPower, "37dBm", 5.0118723f, "dBm"},
    {Quantity::kPower, "-3.5 dbm", 0.00044668358f, "dBm"},
    {Quantity::kPower, "500mW", 0.5f, "mW"},
    {Quantity::kPower, "500mw", 0.5f, "mW"},
    {Quantity::kPower, "1.5kW", 1500.0f, "kW"},
    {Quantity::kPower, "10dBW", 10.0f, "dBW"},
    {Quantity::kPower, "3DBW", 1.9952623f, "dBW"},
    {Quantity::kPower, "25W", 25.0f, "W"},
    // -122 dBm across 50 ohms: sqrt(10^-15.2 W x 50 ohms) = 0.1776 uV.
    {Quantity::kVoltage, "-122dBm", 0.17761719f, "dBm"},
    {Quantity::kVoltage, "-107dBm", 0.9988149f, "dBm"},
    {Quantity::kVoltage, "-118.5DBM", 0.26575717f, "dBm"},
    {Quantity::kVoltage, "0dBuV", 1.0f, "dBuV"},
    {Quantity::kVoltage, "40dBuV", 100.0f, "dBuV"},
    {Quantity::kVoltage, "-9.5dB\u00b5V", 0.33496544f, "dB\u00b5V"},
    {Quantity::kVoltage, "21dbuv", 11.220184f, "dBuV"},
    {Quantity::kVoltage, "0.3uV", 0.3f, "uV"},
    {Quantity::kVoltage, "0.3\u00b5V", 0.3f, "\u00b5V"},
    {Quantity::kVoltage, "0.3\u03bcV", 0.3f, "\u03bcV"},
    {Quantity::kFrequency, "146520kHz", 146.52f, "kHz"},
    {Quantity::kFrequency, "1.2GHz", 1200.0f, "GHz"},
    {Quantity::kFrequency, "0.4462ghz", 446.2f, "GHz"},
    {Quantity::kFrequency, "146mhz", 146.0f, "MHz"},
    {Quantity::kLevel, "-3dB", -3.0f, "dB"},
    {Quantity::kLevel, "2.5 db", 2.5f, "dB"},
    // A text that already spells a number keeps its meaning: &H1DB is 475, not 1 dB.
    {Quantity::kLevel, "&H1DB", 475.0f, ""},
    {Quantity::kLevel, "5D", 5.0f, ""},
    {Quantity::kDistance, "40km", 24.854847f, "km"},
    {Quantity::kDistance, "1.609344km", 1.0f, "km"},
    {Quantity::kDistance, "100 KM", 62.13712f, "km"},
    {Quantity::kDistance, "25mi", 25.0f, "mi"},
    // An antenna's gain is over a half-wave dipole, which is 2.15 dB over an isotropic antenna.
    {Quantity::kAntennaGain, "3", 3.0f, ""},
    {Quantity::kAntennaGain, "3dB", 3.0f, "dB"},
    {Quantity::kAntennaGain, "3dBd", 3.0f, "dBd"},
    {Quantity::kAntennaGain, "5.15dBi", 3.0f, "dBi"},
    {Quantity::kAntennaGain, "2.15 DBI", 0.0f, "dBi"},
    {Quantity::kAntennaGain, "0dBi", -2.15f, "dBi"},
};

TEST(UnitValue, ValuesInEveryUnitBecomeTheScreensUnitRoundedOnce) {
  for (const UnitCase& c : kCases) {
    const ValueWithUnit read = readValueWithUnit(c.text, c.quantity);
    EXPECT_EQ(read.value, c.value) << c.text;
    EXPECT_EQ(read.unit == nullptr ? std::string_view() : read.unit->symbol, c.unit) << c.text;
  }
}

struct MistakeCase {
  Quantity quantity;
  std::string_view text;
  UnitProblem problem;
  std::string_view unit;
  std::string_view written = {};  // kUnknownUnit: the text with the symbol of the unit it names
};

constexpr MistakeCase kMistakes[] = {
    {Quantity::kPower, "abc", UnitProblem::kNotANumber, ""},
    {Quantity::kPower, "", UnitProblem::kNotANumber, ""},
    {Quantity::kPower, "W", UnitProblem::kNotANumber, ""},
    {Quantity::kPower, "25 W W", UnitProblem::kNotANumber, ""},
    {Quantity::kHeight, "1m3", UnitProblem::kNotANumber, ""},
    {Quantity::kPower, "x25", UnitProblem::kNotANumber, ""},
    {Quantity::kPower, "25\xff", UnitProblem::kNotANumber, ""},  // a stray byte is no word
    // A number and a word that is no unit; a unit spelt out, or a mark that stands for one.
    {Quantity::kPower, "25x", UnitProblem::kUnknownUnit, "x"},
    {Quantity::kHeight, "15mm", UnitProblem::kUnknownUnit, "mm"},
    {Quantity::kHeight, "15\"", UnitProblem::kUnknownUnit, "\""},
    {Quantity::kPower, "25watts", UnitProblem::kUnknownUnit, "watts", "25W"},
    {Quantity::kPower, "25 Watt", UnitProblem::kUnknownUnit, "Watt", "25W"},
    {Quantity::kHeight, "15meters", UnitProblem::kUnknownUnit, "meters", "15m"},
    {Quantity::kHeight, "15feet", UnitProblem::kUnknownUnit, "feet", "15ft"},
    {Quantity::kHeight, "15'", UnitProblem::kUnknownUnit, "'", "15ft"},
    {Quantity::kDistance, "25 miles", UnitProblem::kUnknownUnit, "miles", "25mi"},
    {Quantity::kAntennaGain, "3dBx", UnitProblem::kUnknownUnit, "dBx"},
    {Quantity::kLevel, "3dBi", UnitProblem::kForeignUnit, "dBi"},
    {Quantity::kPower, "5ft", UnitProblem::kForeignUnit, "ft"},
    {Quantity::kLevel, "5 dBm", UnitProblem::kForeignUnit, "dBm"},
    {Quantity::kLevel, "3m", UnitProblem::kForeignUnit, "m"},
    {Quantity::kPower, "2Dft", UnitProblem::kForeignUnit, "ft"},
    {Quantity::kVoltage, "5W", UnitProblem::kForeignUnit, "W"},
    {Quantity::kPower, "5MW", UnitProblem::kMegawatts, "MW"},
    {Quantity::kPower, "5Mw", UnitProblem::kMegawatts, "Mw"},
};

TEST(UnitValue, TextsThatAreNoValueOfTheQuantitySayWhy) {
  for (const MistakeCase& c : kMistakes) {
    try {
      readValueWithUnit(c.text, c.quantity);
      ADD_FAILURE() << c.text << " was read";
    } catch (const UnitError& error) {
      EXPECT_EQ(error.problem, c.problem) << c.text;
      EXPECT_EQ(error.unit, c.unit) << c.text;
      EXPECT_EQ(error.written, c.written) << c.text;
    }
  }
}

TEST(UnitValue, TheNumbersOwnFaultsAndValuesTooLargeOnceConverted) {
  const auto faultOf = [](std::string_view text, Quantity quantity) {
    try {
      readValueWithUnit(text, quantity);
    } catch (const NumericError& error) {
      return error.fault;
    }
    ADD_FAILURE() << text << " was read";
    return NumericFault::kIllegalFunctionCall;
  };
  EXPECT_EQ(faultOf("5.5%m", Quantity::kHeight), NumericFault::kTypeMismatch);
  EXPECT_EQ(faultOf("1E39mW", Quantity::kPower), NumericFault::kOverflow);
  EXPECT_EQ(faultOf("3E38kW", Quantity::kPower), NumericFault::kOverflow);
  EXPECT_EQ(faultOf("420dBm", Quantity::kPower), NumericFault::kOverflow);
  EXPECT_EQ(faultOf("1000 dBuV", Quantity::kVoltage), NumericFault::kOverflow);
  EXPECT_EQ(faultOf("1000.5dBW", Quantity::kPower), NumericFault::kOverflow);
  // So far below the smallest float that the value is 0, which the link refuses in its turn.
  EXPECT_EQ(readValueWithUnit("-500dBm", Quantity::kPower).value, 0.0f);
}

TEST(UnitValue, UnitListsForMessages) {
  EXPECT_EQ(unitList(Quantity::kPower), "W, mW, kW, dBm or dBW");
  EXPECT_EQ(unitList(Quantity::kVoltage), "uV, dBuV or dBm");
  EXPECT_EQ(unitList(Quantity::kLevel), "dB");
  // The calculator's own unit comes first.
  EXPECT_EQ(unitsOf(Quantity::kDistance).front().symbol, "mi");
}

TEST(Metric, FeetAndMilesAsMetresAndKilometresRoundedOnce) {
  EXPECT_EQ(metresOf(49.212597f), 15.0f);
  EXPECT_EQ(metresOf(50.0f), 15.24f);
  EXPECT_EQ(metresOf(6.25f), 1.905f);
  EXPECT_EQ(kilometresOf(19.090254f), 30.722786f);
  EXPECT_EQ(kilometresOf(0.2f), 0.3218688f);
  EXPECT_EQ(kilometresOf(24.854848f), 40.0f);
  EXPECT_EQ(kilometresOf(32.8f), 52.786484f);
  EXPECT_THROW(kilometresOf(3e38f), NumericError);
  // Past the largest float in km, the kilometres in double: exact to the double's precision.
  EXPECT_DOUBLE_EQ(wideKilometresOf(3e38f), static_cast<double>(3e38f) * 1.609344);
  EXPECT_DOUBLE_EQ(wideKilometresOf(std::numeric_limits<float>::max()),
                   static_cast<double>(std::numeric_limits<float>::max()) * 1.609344);
  EXPECT_EQ(static_cast<float>(wideKilometresOf(19.090254f)), 30.722786f);
  EXPECT_EQ(metricFigure(Quantity::kHeight, 50.0f), 15.24f);
  EXPECT_EQ(metricFigure(Quantity::kDistance, 0.2f), 0.3218688f);
  EXPECT_EQ(metricFigure(Quantity::kPower, 25.0f), 25.0f);
  EXPECT_EQ(kMetricUnits[Quantity::kHeight].shown, "(m.)");
}

}  // namespace
}  // namespace skaldor
