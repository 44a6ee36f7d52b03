#pragma once
// The ten link parameters as data: what each one asks, how its entry is kept and how it becomes a
// gain or loss in dB. Parameters 1 to 8 are numbers; 9 and 10, the terrain corrections, are
// answered with a letter.

#include <optional>
#include <string_view>

namespace skaldor {

inline constexpr int kParameterCount = 10;

struct LinkParameter {
  int number;                   // 1..10
  std::string_view prompt;      // as shown while entering, blanks included
  std::string_view shortLabel;  // parameters 9, 10: the row's label after the answer; else empty
  std::string_view letters;     // parameters 9, 10: the answers giving -6, -3, 0 dB; else empty
};

// The parameter with this number, 1 to 10.
const LinkParameter& linkParameter(int number);

// True for the terrain corrections 9 and 10, which take a letter instead of a number.
bool isLetterParameter(int number);  // false for any number outside 1..10

// Parameters 1 to 8: the value kept for an entry. A coax loss is kept as its magnitude, so that
// -2 and 2 are the same loss; every other entry is kept as it is.
float normaliseEntry(int number, float value);

// Parameters 1 to 8: the gain in dB of a normalised entry, common logarithms taken as ln x divided
// by `logTen`. Throws NumericError for a power, sensitivity or height that has no logarithm.
float gainOf(int number, float normalisedEntry, float logTen);

// Parameters 9 and 10: the gain of an answer that is exactly one of the parameter's upper-case
// letters; nullopt for any other answer (which leaves the gain as it was).
std::optional<float> letterGain(int number, std::string_view answer);

// ln 10 rounded once to a float: the `logTen` every gain is formed with.
float storedLogTen();

}  // namespace skaldor
