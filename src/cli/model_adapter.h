#pragma once
// The command line's one window onto the link model: the screen's labels, the conversion of each
// entry into its gain, the system gain and the range law. Everything the command line prints comes
// through here, so its figures are the screen's.

#include <array>
#include <optional>
#include <string_view>

#include "model/link_parameters.h"
#include "model/range_model.h"

namespace skaldor::cli {

using skaldor::kParameterCount;

// ln 10 as the screen program stores it.
float linkLogTen();

// The label of parameter 1 to 10 as its row shows it after the answer: the prompt for 1 to 8, the
// short label for the letter parameters 9 and 10.
std::string_view rowLabel(int number);
bool isLetterParameter(int number);

// What parameter 1 to 8 stores for an entered value (a coax loss keeps its magnitude).
float storedEntry(int number, float value);
// The gain or loss in dB of a stored entry of parameter 1 to 8. Throws NumericError.
float numericGain(int number, float stored, float logTen);
// The gain of a letter answer (one upper-case letter) of parameter 9 or 10; none when it is not
// one of the parameter's letters.
std::optional<float> letterGain(int number, std::string_view answer);

// gain[1] to gain[10] added in order from 0, each sum stored. Throws NumericError(kOverflow).
float systemGainOf(const std::array<float, kParameterCount + 1>& gain);

// The range law for a positive frequency. Throws NumericError(kOverflow).
RangeResult rangeOf(float frequencyMhz, float systemGain);

}  // namespace skaldor::cli
