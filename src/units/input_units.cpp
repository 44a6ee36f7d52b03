#include "units/input_units.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/checked_arithmetic.h"
#include "model/numeric_error.h"

namespace skaldor {
namespace {

float checkedFloat(const ExactDecimal& value) {
  const float rounded = value.nearestFloat();
  if (std::isinf(rounded)) throw NumericError(NumericFault::kOverflow);
  return rounded;
}

float asGiven(const ExactDecimal& value) {
  return checkedFloat(value);
}

template <int kPower>
float timesTenTo(const ExactDecimal& value) {
  return checkedFloat(value.times(ExactDecimal::powerOfTen(kPower)));
}

// The foot is 0.3048 m and the mile 1.609344 km exactly, so both conversions are fractions.
float metresToFeet(const ExactDecimal& metres) {
  return checkedFloat(metres.times(1250).dividedBy(381));
}
float kilometresToMiles(const ExactDecimal& kilometres) {
  return checkedFloat(kilometres.times(15625).dividedBy(25146));
}

// A level in dB as the ratio 10^((level + offset) / dbPerDecade): exact when that power of ten is
// whole, as for 30 dBm (1 W) or 40 dBuV (100 uV); else worked out in long double.
template <int kOffsetDb, int kDbPerDecade>
float decibels(const ExactDecimal& level) {
  const ExactDecimal shifted =
      level + ExactDecimal(kOffsetDb < 0, std::to_string(std::abs(kOffsetDb)), 0);
  if (const auto whole = shifted.wholeNumber(); whole && *whole % kDbPerDecade == 0) {
    // Far past either end of the float range, a power of ten is 0 or too large all the same.
    constexpr std::int64_t kFarPower = 400;
    const std::int64_t power = *whole / kDbPerDecade;
    if (power > kFarPower) throw NumericError(NumericFault::kOverflow);
    return power < -kFarPower ? 0.0f
                              : checkedFloat(ExactDecimal::powerOfTen(static_cast<int>(power)));
  }
  return storeAsFloat(std::pow(10.0L, shifted.nearestLongDouble() / kDbPerDecade));
}

// A half-wave dipole's gain over an isotropic antenna, as antennas are rated: 2.15 dBi is 0 dBd.
float dbiToDbd(const ExactDecimal& dbi) {
  return checkedFloat(dbi - ExactDecimal(false, "215", -2));
}

// A receiver's sensitivity given as the power it needs across 50 ohms: V = sqrt(P x R). No
// level gives a voltage that ends in decimal, so it is always worked out in long double.
float dbmAcross50OhmsToMicrovolts(const ExactDecimal& level) {
  const long double watts = std::pow(10.0L, (level.nearestLongDouble() - 30.0L) / 10.0L);
  return storeAsFloat(std::sqrt(watts * 50.0L) * 1e6L);
}

constexpr std::array kFrequencyUnits = {
    InputUnit{kCalculatorUnits[Quantity::kFrequency].symbol, Quantity::kFrequency, asGiven, false,
              "megahertz"},
    InputUnit{"kHz", Quantity::kFrequency, timesTenTo<-3>, false, "kilohertz"},
    InputUnit{"GHz", Quantity::kFrequency, timesTenTo<3>, false, "gigahertz"},
};
constexpr std::array kPowerUnits = {
    InputUnit{kCalculatorUnits[Quantity::kPower].symbol, Quantity::kPower, asGiven, false,
              "watt|watts"},
    InputUnit{"mW", Quantity::kPower, timesTenTo<-3>, false, "milliwatt|milliwatts"},
    InputUnit{"kW", Quantity::kPower, timesTenTo<3>, false, "kilowatt|kilowatts"},
    InputUnit{"dBm", Quantity::kPower, decibels<-30, 10>},
    InputUnit{"dBW", Quantity::kPower, decibels<0, 10>},
};
// The micro sign (U+00B5) and the Greek small mu (U+03BC) look alike; either may be typed.
constexpr std::array kSensitivityUnits = {
    InputUnit{kCalculatorUnits[Quantity::kVoltage].symbol, Quantity::kVoltage, asGiven, false,
              "microvolt|microvolts"},
    InputUnit{"\u00b5V", Quantity::kVoltage, asGiven, true},
    InputUnit{"\u03bcV", Quantity::kVoltage, asGiven, true},
    InputUnit{"dBuV", Quantity::kVoltage, decibels<0, 20>},
    InputUnit{"dB\u00b5V", Quantity::kVoltage, decibels<0, 20>, true},
    InputUnit{"dB\u03bcV", Quantity::kVoltage, decibels<0, 20>, true},
    InputUnit{"dBm", Quantity::kVoltage, dbmAcross50OhmsToMicrovolts},
};
constexpr std::array kHeightUnits = {
    InputUnit{kCalculatorUnits[Quantity::kHeight].symbol, Quantity::kHeight, asGiven, false,
              "foot|feet|'"},
    InputUnit{"m", Quantity::kHeight, metresToFeet, false, "metre|metres|meter|meters"},
};
constexpr std::array kDecibelUnits = {
    InputUnit{kCalculatorUnits[Quantity::kLevel].symbol, Quantity::kLevel, asGiven, false,
              "decibel|decibels"},
};
// The screen's antenna gain is over a half-wave dipole: in dBd, which may be named.
constexpr std::array kAntennaGainUnits = {
    InputUnit{kCalculatorUnits[Quantity::kAntennaGain].symbol, Quantity::kAntennaGain, asGiven,
              false, "decibel|decibels"},
    InputUnit{"dBd", Quantity::kAntennaGain, asGiven},
    InputUnit{"dBi", Quantity::kAntennaGain, dbiToDbd},
};
constexpr std::array kDistanceUnits = {
    InputUnit{kCalculatorUnits[Quantity::kDistance].symbol, Quantity::kDistance, asGiven, false,
              "mile|miles"},
    InputUnit{"km", Quantity::kDistance, kilometresToMiles, false,
              "kilometre|kilometres|kilometer|kilometers"},
};

constexpr std::array kQuantities = {Quantity::kFrequency,  Quantity::kPower, Quantity::kVoltage,
                                    Quantity::kHeight,     Quantity::kLevel, Quantity::kDistance,
                                    Quantity::kAntennaGain};

char folded(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::span<const InputUnit> unitsOf(Quantity quantity) {
  switch (quantity) {
    case Quantity::kFrequency:
      return kFrequencyUnits;
    case Quantity::kPower:
      return kPowerUnits;
    case Quantity::kVoltage:
      return kSensitivityUnits;
    case Quantity::kHeight:
      return kHeightUnits;
    case Quantity::kLevel:
      return kDecibelUnits;
    case Quantity::kAntennaGain:
      return kAntennaGainUnits;
    case Quantity::kDistance:
      break;
  }
  return kDistanceUnits;
}

bool spellsSymbol(std::string_view text, std::string_view symbol) {
  if (text.size() != symbol.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (folded(text[i]) != folded(symbol[i])) return false;
  }
  return true;
}

const InputUnit* unitNamed(std::string_view text, std::span<const InputUnit> units) {
  for (const InputUnit& unit : units) {
    for (std::string_view names = unit.names; !names.empty();) {
      const std::size_t bar = names.find('|');
      if (spellsSymbol(text, names.substr(0, bar))) return &unit;
      names.remove_prefix(bar == std::string_view::npos ? names.size() : bar + 1);
    }
  }
  return nullptr;
}

const InputUnit* anyUnitSpelled(std::string_view text) {
  for (const Quantity quantity : kQuantities) {
    for (const InputUnit& unit : unitsOf(quantity)) {
      if (spellsSymbol(text, unit.symbol)) return &unit;
    }
  }
  return nullptr;
}

}  // namespace skaldor
