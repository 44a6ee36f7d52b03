#pragma once
// The units a value may be typed in, quantity by quantity, and how each one becomes the screen's
// own unit (MHz, W, uV, ft, dB and, for a range, miles).

#include <optional>
#include <span>
#include <string_view>

#include "units/exact_decimal.h"

namespace skaldor {

// What a value measures: a frequency, a power, a receiver's sensitivity as a voltage, a height, a
// level in dB, a distance.
enum class Quantity { kFrequency, kPower, kVoltage, kHeight, kLevel, kDistance };

struct InputUnit {
  std::string_view symbol;  // as the help and the output write it: "mW", "dBuV"
  Quantity quantity;
  // The value in the screen's unit, rounded once to a float. Throws NumericError(kOverflow) when
  // it is too large for a float.
  float (*toScreenUnit)(const ExactDecimal& value);
  bool otherSpelling = false;  // another way to write the unit before it (µV for uV)
};

// The quantity's units, its screen unit first; the other spellings of a unit (µV for uV) follow
// the unit they spell.
std::span<const InputUnit> unitsOf(Quantity quantity);

// The screen's unit of a quantity: "MHz", "W", "uV", "ft", "dB", "mi".
std::string_view screenUnit(Quantity quantity);

// The quantity whose screen unit this is: "ft" gives kHeight.
std::optional<Quantity> quantityOfScreenUnit(std::string_view symbol);

// The unit of any quantity written as `text`, letters in either case (see unit_value.h); nullptr
// when there is none.
const InputUnit* anyUnitSpelled(std::string_view text);

// True when `text` spells `symbol`, letters in either case.
bool spellsSymbol(std::string_view text, std::string_view symbol);

}  // namespace skaldor
