/*
 * Answers every question about a link parameter from its row in one constant table, reached by its
 * number less one. A typed number passes through normaliseEntry, which applies the row's keep
 * rule, and then gainOf, which gives the kept entry to the row's gain rule. A letter goes through
 * letterGain instead, because its row has neither rule. Prompts and row labels are built from the
 * same rows and the unit system passed in.
 */
#include "model/link_parameters.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "model/link_gains.h"

namespace skaldor {
namespace {

// The answers of a letter parameter give -6, -3 and 0 dB, in the order of its letters.
constexpr std::array<float, 3> kLetterGains = {-6.0f, -3.0f, 0.0f};

float asEntered(float value) {
  return value;
}
float magnitude(float value) {
  return std::fabs(value);
}
// The entry is already in dB, so the logTen that GainRule passes is left unnamed and unused.
float asGain(float entry, float) {
  return entry;
}
// Counts on the magnitude kept before it: -2 typed is kept as 2 and gives -2 dB, while a raw -2
// would come out as a gain of 2 dB.
float asLoss(float entry, float) {
  return -entry;
}

using enum Quantity;

// One parameter a row, kept compact by hand.
// clang-format off
constexpr std::array<LinkParameter, kParameterCount> kParameters = {{
    {.number = 1, .option = "power", .words = "Xmtr #1: Power Out", .quantity = kPower,
     .keep = asEntered, .gain = powerGain, .statement = 80,
     .about = "transmitter power out", .positive = true, .example = "25"},
    {.number = 2, .option = "sensitivity", .words = "Rcvr #2: Sensitivity", .quantity = kVoltage,
     .keep = asEntered, .gain = sensitivityGain, .statement = 90,
     .about = "receiver sensitivity", .positive = true, .example = "0.3"},
    {.number = 3, .option = "height1", .words = "Sta #1: Ant Height", .quantity = kHeight,
     .keep = asEntered, .gain = heightGain, .statement = 100,
     .about = "antenna height of station 1", .positive = true, .example = "50"},
    {.number = 4, .option = "gain1", .words = "Sta #1: Antenna Gain", .quantity = kAntennaGain,
     .keep = asEntered, .gain = asGain,
     .about = "antenna gain of station 1", .example = "3"},
    {.number = 5, .option = "loss1", .words = "Sta #1: Coax Loss", .quantity = kLevel,
     .promptUnit = "(Db.)", .keep = magnitude, .gain = asLoss,
     .about = "coax loss of station 1", .example = "2"},
    {.number = 6, .option = "height2", .words = "Sta #2: Ant Height", .quantity = kHeight,
     .keep = asEntered, .gain = heightGain, .statement = 130,
     .about = "antenna height of station 2", .positive = true, .example = "20"},
    {.number = 7, .option = "gain2", .words = "Sta #2: Antenna Gain", .quantity = kAntennaGain,
     .keep = asEntered, .gain = asGain,
     .about = "antenna gain of station 2", .example = "0"},
    {.number = 8, .option = "loss2", .words = "Sta #2: Coax Loss", .quantity = kLevel,
     .keep = magnitude, .gain = asLoss,
     .about = "coax loss of station 2", .example = "1"},
    {.number = 9, .option = "terrain", .words = "Terrain: City, Suburban, or Rural (C/S/R) ? ",
     .quantity = kLevel, .shortLabel = "Terrain (C/S/R)", .letters = "CSR",
     .about = "terrain", .example = "S"},
    {.number = 10, .option = "surface",
     .words = "Surface: (Mountains, Average, or Flat (M/A/F) ? ", .quantity = kLevel,
     .shortLabel = "Surface (M/A/F)", .letters = "MAF",
     .about = "surface", .example = "A"},
}};
// clang-format on

constexpr bool numberedInOrder() {
  // A table short of a row fails here too, since the row left empty has number 0.
  for (std::size_t slot = 0; slot < kParameters.size(); ++slot) {
    if (kParameters[slot].number != static_cast<int>(slot) + 1) return false;
  }
  return true;
}
// Rows are found by arithmetic alone, so a misplaced one would quietly lend its rules to another
// parameter; this stops the build instead.
static_assert(numberedInOrder(), "each row's number is its place in the table");

// Number 1 gives slot 0. A number of 0 would wrap round to the largest size_t, so the number must
// be checked before it comes here.
std::size_t slotOf(int number) {
  return static_cast<std::size_t>(number - 1);
}

}  // namespace

const LinkParameter& linkParameter(int number) {
  return kParameters[slotOf(number)];
}

// The range tests come first and short-circuit, so linkParameter is not reached with a number
// outside the table.
bool isLetterParameter(int number) {
  // Asked of any number, so a front end that numbers other things too (the frequency as 0) gets
  // a plain answer.
  return number >= 1 && number <= kParameterCount && !linkParameter(number).letters.empty();
}

std::string promptOf(int number, const UnitSystem& units) {
  const LinkParameter& parameter = linkParameter(number);
  if (isLetterParameter(number)) return std::string(parameter.words);
  // A copy, so that a row's own spelling alters this prompt and not the unit system: with the
  // calculator's units, parameter 5 ends in "(Db.)" and parameter 8 in "(dB.)".
  Unit unit = units[parameter.quantity];
  if (!parameter.promptUnit.empty()) unit.shown = parameter.promptUnit;
  return withUnit(parameter.words, unit);
}

std::string rowLabelOf(int number, const UnitSystem& units) {
  const LinkParameter& parameter = linkParameter(number);
  if (!isLetterParameter(number)) return promptOf(number, units);
  return withUnit(parameter.shortLabel, units[parameter.quantity]);
}

// The keep rule of a letter row is null and must not be called, so ask isLetterParameter first
// where the number may be 9 or 10.
float normaliseEntry(int number, float value) {
  return linkParameter(number).keep(value);
}

// Compares function pointers, so a new rule that also drops the sign would have to be added here.
// A letter row's null rule gives false.
bool keepsMagnitude(int number) {
  return linkParameter(number).keep == magnitude;
}

float gainOf(int number, float normalisedEntry, float logTen) {
  return linkParameter(number).gain(normalisedEntry, logTen);
}

std::optional<float> letterGain(int number, std::string_view answer) {
  // Tested before answer[0] is read, which an empty answer does not have; it also turns away "CS"
  // rather than taking its first letter.
  if (answer.size() != 1) return std::nullopt;
  // The place of the letter is the index of its gain: "S" in "CSR" is found at 1 and gives -3 dB.
  const std::size_t match = linkParameter(number).letters.find(answer[0]);
  if (match == std::string_view::npos) return std::nullopt;
  return kLetterGains[match];
}

float storedLogTen() {
  return static_cast<float>(std::log(10.0L));
}

}  // namespace skaldor
