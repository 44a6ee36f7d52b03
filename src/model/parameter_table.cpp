#include "model/parameter_table.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "model/numeric_error.h"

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

namespace {

// gain[1] to gain[kParameterCount] added in that order from 0, each step rounded to a float as
// storeAsFloat rounds it, up to the first step too large for one: `overflow` is then that step's
// sign and `sum` the sum before it. Inline here, since the screen and a file of links sum a link's
// gains at every change.
struct GainSum {
  float sum = 0.0f;
  int overflow = 0;
};

GainSum sumOf(const LinkGains& gain) {
  GainSum result;
  for (int j = 1; j <= kParameterCount; ++j) {
    const long double step =
        static_cast<long double>(result.sum) + gain[static_cast<std::size_t>(j)];
    const auto stored = static_cast<float>(step);
    if (!std::isfinite(stored)) {
      result.overflow = step > 0 ? 1 : -1;
      break;
    }
    result.sum = stored;
  }
  return result;
}

}  // namespace

float systemGainOf(const LinkGains& gain) {
  const GainSum result = sumOf(gain);
  if (result.overflow != 0) throw NumericError(NumericFault::kOverflow);
  return result.sum;
}

int systemGainOverflow(const LinkGains& gain) {
  return sumOf(gain).overflow;
}

void ParameterTable::sumSystemGain() {
  systemGain = systemGainOf(gain);
}

}  // namespace skaldor
