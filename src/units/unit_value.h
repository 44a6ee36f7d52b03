#pragma once
// A value typed with or without its unit: "15m", "-122 dBm", "146". The number is read by the
// screen's numeric conversion; the unit, in either case, ends the text. A text that already spells
// one number is read as a number in the screen's unit, as ever (so "&H1DB" is 475, not 1 dB).

#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "units/input_units.h"

namespace skaldor {

enum class UnitProblem {
  kNotANumber,   // no number, or a number followed by something that is no unit
  kForeignUnit,  // a number and a unit of another quantity: "5ft" for a power
  kUnknownUnit,  // a number and a word that is no unit this program knows: "25watts", "15'"
  kMegawatts,    // "MW" is megawatts in SI: refused rather than read as milliwatts
};

struct UnitError : std::exception {
  UnitError(UnitProblem p, std::string u, std::string w = {})
      : problem(p), unit(std::move(u)), written(std::move(w)) {}
  const char* what() const noexcept override { return "unit error"; }
  UnitProblem problem;
  std::string unit;  // the unit as written; empty for kNotANumber
  // kUnknownUnit: the value written with the symbol of the unit it names spelt out ("25W" for
  // "25watts"); empty when it names none.
  std::string written;
};

struct ValueWithUnit {
  float value = 0.0f;               // in the screen's unit
  const InputUnit* unit = nullptr;  // the unit the text gave; nullptr when it gave none
  float number = 0.0f;              // the number before the unit, rounded to a float
};

// Throws UnitError, or NumericError as the numeric conversion does for the number (a misplaced
// type mark, a number too large) and for a value too large once converted.
ValueWithUnit readValueWithUnit(std::string_view text, Quantity quantity);
// The same with a list of units of the caller's own, the first of them the one a number without
// a unit is in.
ValueWithUnit readValueWithUnit(std::string_view text, std::span<const InputUnit> units);

// "W, mW, kW, dBm or dBW": the units of a quantity for messages and help, one spelling each.
std::string unitList(Quantity quantity);

}  // namespace skaldor
