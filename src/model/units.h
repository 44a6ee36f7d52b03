#pragma once
// What each figure of a link measures and the unit it is given in. A front end names a figure with
// its words and the unit of a unit system ("Range (mi.)"), so that showing the figures in other
// units is one more unit system, not a change to every label.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace skaldor {

// A level is a gain or loss in dB; an antenna's gain is one measured against a half-wave dipole.
enum class Quantity { kFrequency, kPower, kVoltage, kHeight, kLevel, kDistance, kAntennaGain };
inline constexpr std::size_t kQuantityCount = 7;

struct Unit {
  std::string_view symbol;      // in messages and data: "ft"
  std::string_view shown;       // after the words of a label on the screen: "(ft.)"
  std::string_view words = {};  // in help: "feet"
};

struct UnitSystem {
  std::array<Unit, kQuantityCount> units;
  constexpr const Unit& operator[](Quantity quantity) const {
    return units[static_cast<std::size_t>(quantity)];
  }
};

// The units the calculator works in and its screen shows, in the order of Quantity.
inline constexpr UnitSystem kCalculatorUnits = {{{
    {"MHz", "(MHz.)", "MHz"},
    {"W", "(W.)", "watts"},
    {"uV", "(uV.)", "microvolts"},
    {"ft", "(ft.)", "feet"},
    {"dB", "(dB.)", "dB"},
    {"mi", "(mi.)", "miles"},
    // A half-wave dipole scores 0 dB, as land-mobile antennas are rated; the gain adds to the
    // system gain as it is.
    {"dB", "(dB.)", "dB over a half-wave dipole (dBd)"},
}}};

// The figures a link has besides its parameters' entries.
enum class Figure { kFrequency, kGainLoss, kSystemGain, kRange, kAdditionalGain };

struct FigureName {
  std::string_view words;  // "Range"
  Quantity quantity;
};

constexpr FigureName figureName(Figure figure) {
  switch (figure) {
    case Figure::kFrequency:
      return {"Frequency", Quantity::kFrequency};
    case Figure::kGainLoss:  // of one parameter
      return {"Gain/Loss", Quantity::kLevel};
    case Figure::kSystemGain:
      return {"System Gain", Quantity::kLevel};
    case Figure::kRange:
      return {"Range", Quantity::kDistance};
    case Figure::kAdditionalGain:
      return {"Add'l Gain Req'd", Quantity::kLevel};
  }
  return {};
}

// Words and the unit as a label shows them: "Range (mi.)".
std::string withUnit(std::string_view words, const Unit& unit);
// A figure's label in a unit system: "Range (mi.)", "System Gain (dB.)".
std::string figureLabel(Figure figure, const UnitSystem& units = kCalculatorUnits);

}  // namespace skaldor
