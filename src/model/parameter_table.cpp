#include "model/parameter_table.h"

#include <cstddef>
#include <optional>

#include "model/checked_arithmetic.h"

namespace skaldor {

void ParameterTable::reset() {
  normalisedEntry.fill(0.0f);
  gain.fill(0.0f);
  systemGain = 0.0f;
  logTen = 0.0f;
  currentParameter = 0;
}

void ParameterTable::takeNumber(int i, float entryValue) {
  normalisedEntry[i] = normaliseEntry(i, entryValue);
  gain[i] = gainOf(i, normalisedEntry[i], logTen);
}

bool ParameterTable::takeLetter(int i, std::string_view answer) {
  const std::optional<float> matched = letterGain(i, answer);
  if (matched) gain[i] = *matched;
  return matched.has_value();
}

float systemGainOf(const LinkGains& gain) {
  float sum = 0.0f;
  for (int j = 1; j <= kParameterCount; ++j) {
    sum = storeAsFloat(static_cast<long double>(sum) + gain[static_cast<std::size_t>(j)]);
  }
  return sum;
}

void ParameterTable::sumSystemGain() {
  systemGain = systemGainOf(gain);
}

}  // namespace skaldor
