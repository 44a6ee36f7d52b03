/*
 * Passes the command line's questions on to the link model and adds no arithmetic of its own, so a
 * figure cannot differ from the model's.
 */
#include "cli/model_adapter.h"

#include "model/link_parameters.h"
#include "model/parameter_table.h"

namespace skaldor::cli {

float linkLogTen() {
  return storedLogTen();
}

std::string_view rowLabel(int number) {
  const LinkParameter& parameter = linkParameter(number);
  return isLetterParameter(number) ? parameter.shortLabel : parameter.prompt;
}

bool isLetterParameter(int number) {
  // The qualifier is needed: unqualified, the name would find this wrapper and recurse without
  // end.
  return skaldor::isLetterParameter(number);
}

float storedEntry(int number, float value) {
  return normaliseEntry(number, value);
}

float numericGain(int number, float stored, float logTen) {
  return gainOf(number, stored, logTen);
}

std::optional<float> letterGain(int number, std::string_view answer) {
  return skaldor::letterGain(number, answer);
}

// A fresh table for each call, so no earlier sum or entry can leak in.
float systemGainOf(const std::array<float, kParameterCount + 1>& gain) {
  ParameterTable table;
  table.gain = gain;
  table.sumSystemGain();
  return table.systemGain;
}

RangeResult rangeOf(float frequencyMhz, float systemGain) {
  return computeRange(frequencyMhz, systemGain);
}

}  // namespace skaldor::cli
