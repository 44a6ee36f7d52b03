#pragma once
// The link parameters as one table, one row per parameter: what each one asks, the unit it is
// given in, how its entry is kept and how it becomes a gain or loss in dB, and what the front ends
// beside the screen call it. Most are numbers; the terrain corrections, 9 and 10, are answered
// with a letter.

#include <optional>
#include <string>
#include <string_view>

#include "model/units.h"

namespace skaldor {

inline constexpr int kParameterCount = 10;

// How a number parameter keeps its entry, and how the kept entry becomes its gain. Common
// logarithms are taken as ln x divided by `logTen`.
using KeepRule = float (*)(float entry);
using GainRule = float (*)(float keptEntry, float logTen);

struct LinkParameter {
  int number;  // 1..kParameterCount, its place in the table
  // Its name as an option, a column and a member of data: "power".
  std::string_view option;
  // Numbers: the words of the prompt, which its unit follows. Letters: the whole prompt, blanks
  // included.
  std::string_view words;
  // The unit the row's label names: the entry's for a number, the gain's for a letter.
  Quantity quantity;
  // The prompt's own spelling of its unit where it is not the unit system's: empty for all but
  // one coax loss, which has always asked in "(Db.)".
  std::string_view promptUnit = {};
  KeepRule keep = nullptr;  // numbers only
  GainRule gain = nullptr;  // numbers only
  // The line of the program that forms the gain, as the numeric error report names it; 0 when
  // forming it cannot fail.
  int statement = 0;
  // Letters: the row's words after the answer, which the gain's unit follows.
  std::string_view shortLabel = {};
  // Letters: the answers giving -6, -3 and 0 dB.
  std::string_view letters = {};
  // What it is, in help, before its unit: "transmitter power out".
  std::string_view about = {};
  // Numbers: only an entry more than 0 has a gain (its rule takes a logarithm).
  bool positive = false;
  // Its answer in the example link: "25".
  std::string_view example = {};
};

// The parameter with this number, 1 to kParameterCount.
const LinkParameter& linkParameter(int number);

// True for the parameters that take a letter instead of a number: the terrain corrections.
bool isLetterParameter(int number);  // false for any number outside 1..kParameterCount

// What the screen asks while the parameter is entered: "Xmtr #1: Power Out (W.)".
std::string promptOf(int number, const UnitSystem& units = kCalculatorUnits);
// The label of the parameter's row once it is answered: the prompt of a number, the short label
// and the gain's unit of a letter ("Terrain (C/S/R) (dB.)").
std::string rowLabelOf(int number, const UnitSystem& units = kCalculatorUnits);

// Number parameters: the value kept for an entry. A coax loss is kept as its magnitude, so that
// -2 and 2 are the same loss; every other entry is kept as it is.
float normaliseEntry(int number, float value);
// Number parameters: true when the entry is kept as its magnitude, so that its sign is its own.
bool keepsMagnitude(int number);

// Number parameters: the gain in dB of a normalised entry, common logarithms taken as ln x divided
// by `logTen`. Throws NumericError for a power, sensitivity or height that has no logarithm.
float gainOf(int number, float normalisedEntry, float logTen);

// Letter parameters: the gain of an answer that is exactly one of the parameter's upper-case
// letters; nullopt for any other answer (which leaves the gain as it was).
std::optional<float> letterGain(int number, std::string_view answer);

// ln 10 rounded once to a float: the `logTen` every gain is formed with.
float storedLogTen();

}  // namespace skaldor
