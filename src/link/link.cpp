#include "link/link.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "console/number_format.h"
#include "link/number_text.h"
#include "link/suggestion.h"
#include "link/usage_error.h"
#include "link/word_list.h"
#include "model/link_parameters.h"
#include "model/numeric_error.h"
#include "model/parameter_table.h"
#include "units/metric.h"
#include "units/unit_value.h"

namespace skaldor::link {
namespace {

std::string upperCased(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// "; did you mean S (Suburban)?" for an answer near one of the words a letter stands for, which
// the prompt names before its letters: "Terrain: City, Suburban, or Rural (C/S/R) ? ".
std::string letterSuggestion(int number, std::string_view answer) {
  const std::vector<std::string_view> nearest = nearestNames(answer, letterWords(number));
  if (nearest.size() != 1) return {};
  const std::string word(nearest.front());
  return "; did you mean " + word.substr(0, 1) + " (" + word + ")?";
}

std::string tooLarge(std::string_view what) {
  return std::string(what) + " is too large for single precision (3.4E+38 or more)";
}

// Why a value of a parameter has no gain.
std::string reasonFor(int number, NumericFault fault) {
  std::string positive = "must be more than 0 " + std::string(unitSymbol(number));
  switch (fault) {
    case NumericFault::kIllegalFunctionCall:
      return positive;
    case NumericFault::kDivisionByZero:
      return positive + " (0 divides by zero)";
    case NumericFault::kOverflow:
      return tooLarge("its gain");
    case NumericFault::kTypeMismatch:
      break;
  }
  return "misplaced type mark";
}

// Why a number's type mark does not suit it, in words: "%" and "&" mark whole numbers of 16 and
// 32 bits, as typed answers have them ("5%"), so "5.5%" or "40000%" is the conversion's "Type
// mismatch".
std::string typeMarkMistake(std::string_view text) {
  if (text.find('%') != std::string_view::npos) {
    return "% may end only a whole number from -32768 to 32767, as in 5%";
  }
  return "& may end only a whole number from -2147483648 to 2147483647, as in 5&";
}

// A power or a sensitivity below 0 was likely meant as a level in dBm: "; in dBm, write -122dBm".
std::string levelHint(int number, float value) {
  if (!(value < 0.0f)) return {};
  for (const InputUnit& unit : unitsOf(quantityOf(number))) {
    if (unit.symbol == "dBm") return "; in dBm, write " + typedText(value) + "dBm";
  }
  return {};
}

// The parameter with the largest gain, by magnitude.
int largestGain(const Link& link) {
  int largest = 1;
  for (int i = 2; i <= kParameterCount; ++i) {
    if (std::fabs(link.table.gain[static_cast<std::size_t>(i)]) >
        std::fabs(link.table.gain[static_cast<std::size_t>(largest)])) {
      largest = i;
    }
  }
  return largest;
}

// The option `number` refused with the link's entry for it.
UsageError refusedEntry(const Link& link, int number, std::string reason) {
  return UsageError(ValueMistake{std::string(linkOption(number).name),
                                 link.entry[static_cast<std::size_t>(number)], std::move(reason)});
}

// Runs `step`; a numeric fault it raises becomes the mistake that `refused` makes of it. The one
// place the link layer catches a numeric fault: the option and the reason are the options' words,
// never the screen's report.
template <typename Step, typename Refused>
auto orMistake(Step step, Refused refused) {
  try {
    return step();
  } catch (const NumericError& error) {
    throw refused(error.fault);
  }
}

}  // namespace

// "power" for "ft is not a unit of a power".
std::string_view quantityWords(Quantity quantity) {
  switch (quantity) {
    case Quantity::kFrequency:
      return "frequency";
    case Quantity::kPower:
      return "power";
    case Quantity::kVoltage:
      return "sensitivity";
    case Quantity::kHeight:
      return "height";
    case Quantity::kLevel:
      return "gain or loss";
    case Quantity::kAntennaGain:
      return "antenna gain";
    case Quantity::kDistance:
      break;
  }
  return "range";
}

// "the units of power are W, mW, kW, dBm or dBW".
std::string unitsOfQuantity(Quantity quantity) {
  const bool one = unitsOf(quantity).size() == 1;
  return (one ? "the unit of " : "the units of ") + std::string(quantityWords(quantity)) +
         (one ? " is " : " are ") + unitList(quantity);
}

std::string unitMistake(const UnitError& error, Quantity quantity) {
  switch (error.problem) {
    case UnitProblem::kNotANumber:
      break;
    case UnitProblem::kForeignUnit:
      return error.unit + " is not a unit of " + std::string(quantityWords(quantity)) + " (" +
             unitList(quantity) + ")";
    case UnitProblem::kUnknownUnit:
      // A unit spelt out is written as its symbol; any other word is no unit at all.
      return (error.written.empty() ? error.unit + " is no unit" : "write " + error.written) +
             "; " + unitsOfQuantity(quantity);
    case UnitProblem::kMegawatts:
      return error.unit + " would be megawatts; milliwatts are mW";
  }
  return "not a number";
}

ValueWithUnit readValue(std::string_view option, const std::string& text, Quantity quantity) {
  const auto refused = [&](std::string reason) {
    return UsageError(ValueMistake{std::string(option), text, std::move(reason)});
  };
  if (text.empty()) throw refused(std::string(kNeedsValue));
  try {
    return readValueWithUnit(text, quantity);
  } catch (const NumericError& error) {
    throw refused(error.fault == NumericFault::kOverflow ? tooLarge("it") : typeMarkMistake(text));
  } catch (const UnitError& error) {
    throw refused(unitMistake(error, quantity));
  }
}

float readNumber(std::string_view option, const std::string& text, Quantity quantity) {
  return readValue(option, text, quantity).value;
}

void readOption(Link& link, int number, const std::string& text) {
  const LinkOption& option = linkOption(number);
  const auto slot = static_cast<std::size_t>(number);
  if (isLetterParameter(number)) {
    if (text.empty()) {
      throw UsageError(ValueMistake{std::string(option.name), text, std::string(kNeedsValue)});
    }
    link.entry[slot] = upperCased(text);
    if (!link.table.takeLetter(number, link.entry[slot])) {
      throw UsageError(ValueMistake{
          std::string(option.name), text,
          "must be " + listed(letterAnswers(number)) + letterSuggestion(number, link.entry[slot])});
    }
  } else {
    const ValueWithUnit read = readValue(option.name, text, quantityOf(number));
    link.entry[slot] = text;
    link.givenUnit[slot] = read.unit;
    link.givenNumber[slot] = read.number;
    try {
      setValue(link, number, read.value);
    } catch (const UsageError& error) {
      // A number below 0 typed without a unit, where one more than 0 is asked for.
      const std::string hint = read.unit == nullptr ? levelHint(number, read.value) : "";
      if (hint.empty() || !error.refused) throw;
      ValueMistake mistake = *error.refused;
      mistake.reason += hint;
      throw UsageError(std::move(mistake));
    }
  }
}

std::vector<std::string> missingOptions(const LinkTexts& texts, int skipped) {
  std::vector<std::string> missing;
  for (const LinkOption& option : linkOptions()) {
    if (option.number != skipped && !texts[static_cast<std::size_t>(option.number)]) {
      missing.emplace_back(option.name);
    }
  }
  return missing;
}

Link readLink(const LinkTexts& texts, int skipped) {
  if (const auto missing = missingOptions(texts, skipped); !missing.empty()) {
    throw UsageError(missingText(missing));
  }
  Link link;
  for (const LinkOption& option : linkOptions()) {
    if (option.number == skipped) continue;
    readOption(link, option.number, *texts[static_cast<std::size_t>(option.number)]);
  }
  return link;
}

void setValue(Link& link, int number, float value) {
  if (number == 0) {
    // The screen quits on such a frequency; here it is a mistake.
    if (!(value > 0.0f)) {
      throw refusedEntry(link, 0, "must be more than 0 " + std::string(unitSymbol(0)));
    }
    link.frequencyMhz = value;
    return;
  }
  link.value[static_cast<std::size_t>(number)] = value;
  orMistake(
      [&] { link.table.takeNumber(number, value); },
      [&](NumericFault fault) { return refusedEntry(link, number, reasonFor(number, fault)); });
}

LinkFigures figuresOf(const Link& link) {
  RangeModel ranges;
  return figuresOf(link, ranges);
}

LinkFigures figuresOf(const Link& link, RangeModel& ranges) {
  LinkFigures figures;
  // Only gains entered as huge numbers can overflow the sum: name the largest.
  figures.systemGain =
      orMistake([&] { return systemGainOf(link.table.gain); },
                [&](NumericFault) {
                  return refusedEntry(link, largestGain(link), tooLarge("the system gain"));
                });
  // A range too far for a float comes of a gain near the largest float, scaled up by a low
  // frequency's factor: the gain is the value out of all proportion.
  figures.range = orMistake(
      [&] { return ranges.computeRangeReusingFactor(link.frequencyMhz, figures.systemGain); },
      [&](NumericFault) { return refusedEntry(link, largestGain(link), tooLarge("the range")); });
  try {
    figures.rangeKilometres = kilometresOf(figures.range.rangeMiles);
  } catch (const NumericError&) {
    figures.rangeKilometres.reset();  // shown from its double
  }
  if (link.reach) {
    figures.margin = orMistake(
        [&] {
          return marginAt(figures.range.rangeFactor, figures.systemGain, link.reach->distance.goal);
        },
        [&](NumericFault) {
          return refusedEntry(link, largestGain(link), tooLarge("the margin"));
        });
  }
  return figures;
}

std::string rangeKmPicture(const LinkFigures& figures) {
  if (figures.rangeKilometres) return formatPicture(*figures.rangeKilometres);
  return formatWidePicture(wideKilometresOf(figures.range.rangeMiles));
}

std::string shownRangeKm(const LinkFigures& figures) {
  if (figures.rangeKilometres) return shownFigure(*figures.rangeKilometres);
  return rangeKmPicture(figures);  // the exponent form has no leading blank
}

}  // namespace skaldor::link
