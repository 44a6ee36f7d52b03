#pragma once
// The state of the link parameters: each one's kept entry and gain, and the system gain that
// sums them. Drawing and reading them is the screen program's business.

#include <array>
#include <string_view>

#include "model/link_parameters.h"

namespace skaldor {

using LinkGains = std::array<float, kParameterCount + 1>;  // slot i is parameter i; slot 0 unused

// gain[1] to gain[kParameterCount] added in that order from 0, each step rounded to a float. Throws
// NumericError(kOverflow) when a step is too large for a float.
float systemGainOf(const LinkGains& gain);
// Which way that sum leaves the floats: 1 when the first step too large for a float is positive,
// -1 when it is negative, 0 when no step is too large.
int systemGainOverflow(const LinkGains& gain);

struct ParameterTable {
  // Every number back to 0: the state of a fresh start.
  void reset();

  // Number parameters: keeps the normalised entry and forms the gain from it. Throws NumericError
  // for an entry without a logarithm; the entry is kept all the same.
  void takeNumber(int i, float entryValue);
  // Letter parameters: the gain of a matching letter; any other answer leaves it as it was.
  // True when the answer matched.
  bool takeLetter(int i, std::string_view answer);
  // systemGain = systemGainOf(gain).
  void sumSystemGain();

  // Slot i is parameter i; slot 0 is unused. The slots of the letter parameters in normalisedEntry
  // are never written.
  std::array<float, kParameterCount + 1> normalisedEntry{};
  LinkGains gain{};
  float systemGain = 0.0f;
  float logTen = 0.0f;
  int currentParameter = 0;  // the parameter being entered, as the screen program walks them
};

}  // namespace skaldor
