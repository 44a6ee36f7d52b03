#include "model/link_parameters.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "model/link_gains.h"

namespace skaldor {
namespace {

// The answers of a letter parameter give -6, -3 and 0 dB, in the order of its letters.
constexpr std::array<float, 3> kLetterGains = {-6.0f, -3.0f, 0.0f};

constexpr std::array<LinkParameter, kParameterCount> kParameters = {{
    {1, "Xmtr #1: Power Out (W.)", {}, {}},
    {2, "Rcvr #2: Sensitivity (uV.)", {}, {}},
    {3, "Sta #1: Ant Height (ft.)", {}, {}},
    {4, "Sta #1: Antenna Gain (dB.)", {}, {}},
    {5, "Sta #1: Coax Loss (Db.)", {}, {}},
    {6, "Sta #2: Ant Height (ft.)", {}, {}},
    {7, "Sta #2: Antenna Gain (dB.)", {}, {}},
    {8, "Sta #2: Coax Loss (dB.)", {}, {}},
    {9, "Terrain: City, Suburban, or Rural (C/S/R) ? ", "Terrain (C/S/R) (dB.)", "CSR"},
    {10, "Surface: (Mountains, Average, or Flat (M/A/F) ? ", "Surface (M/A/F) (dB.)", "MAF"},
}};

float asEntered(float value) {
  return value;
}
float magnitude(float value) {
  return std::fabs(value);
}
float asGain(float entry, float) {
  return entry;
}
float asLoss(float entry, float) {
  return -entry;
}

struct NumberRule {
  float (*normalise)(float value);
  float (*gain)(float normalisedEntry, float logTen);
};

// Parameters 1 to 8 in order.
constexpr std::array<NumberRule, 8> kNumberRules = {{
    {asEntered, powerGain},
    {asEntered, sensitivityGain},
    {asEntered, heightGain},
    {asEntered, asGain},
    {magnitude, asLoss},
    {asEntered, heightGain},
    {asEntered, asGain},
    {magnitude, asLoss},
}};

std::size_t slotOf(int number) {
  return static_cast<std::size_t>(number - 1);
}

}  // namespace

const LinkParameter& linkParameter(int number) {
  return kParameters[slotOf(number)];
}

bool isLetterParameter(int number) {
  // Asked of any number, so a front end that numbers other things too (the frequency as 0) gets
  // a plain answer.
  return number >= 1 && number <= kParameterCount && !linkParameter(number).letters.empty();
}

float normaliseEntry(int number, float value) {
  return kNumberRules[slotOf(number)].normalise(value);
}

float gainOf(int number, float normalisedEntry, float logTen) {
  return kNumberRules[slotOf(number)].gain(normalisedEntry, logTen);
}

std::optional<float> letterGain(int number, std::string_view answer) {
  if (answer.size() != 1) return std::nullopt;
  const std::size_t match = linkParameter(number).letters.find(answer[0]);
  if (match == std::string_view::npos) return std::nullopt;
  return kLetterGains[match];
}

float storedLogTen() {
  return static_cast<float>(std::log(10.0L));
}

}  // namespace skaldor
