#pragma once
// The units a value may be typed in, quantity by quantity, and how each one becomes the screen's
// own unit (MHz, W, uV, ft, dB and, for a range, miles).

#include <optional>
#include <span>
#include <string_view>

#include "model/units.h"
#include "units/exact_decimal.h"

namespace skaldor {

struct InputUnit {
  std::string_view symbol;  // as the help and the output write it: "mW", "dBuV"
  Quantity quantity;
  // The value in the screen's unit, rounded once to a float. Throws NumericError(kOverflow) when
  // it is too large for a float.
  float (*toScreenUnit)(const ExactDecimal& value);
  bool otherSpelling = false;  // another way to write the unit before it (µV for uV)
  // Its name spelt out, and marks that stand for it, which a value may not end with but a person
  // may type: "watt|watts". Letters in either case.
  std::string_view names = {};
};

// The quantity's units, the calculator's own unit first; the other spellings of a unit (µV for
// uV) follow the unit they spell.
std::span<const InputUnit> unitsOf(Quantity quantity);

// The unit of any quantity written as `text`, letters in either case (see unit_value.h); nullptr
// when there is none.
const InputUnit* anyUnitSpelled(std::string_view text);

// True when `text` spells `symbol`, letters in either case.
bool spellsSymbol(std::string_view text, std::string_view symbol);

// The unit of `units` that `text` names spelt out ("feet", "Watts", "'"); nullptr when it names
// none.
const InputUnit* unitNamed(std::string_view text, std::span<const InputUnit> units);

}  // namespace skaldor
