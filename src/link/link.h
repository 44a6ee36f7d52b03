#pragma once
// One link from its options' texts: every entry converted, stored and turned into its gain exactly
// as the screen does it, and the figures the screen shows for it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/calculator_layout.h"
#include "link/link_options.h"
#include "link/reach.h"
#include "model/link_margin.h"
#include "model/link_parameters.h"
#include "model/parameter_table.h"
#include "model/range_model.h"
#include "units/unit_value.h"

namespace skaldor::link {

struct Link {
  Link() { table.logTen = storedLogTen(); }

  float frequencyMhz = 0.0f;
  // As given, letters upper-cased; slot 0 is the frequency, slot i parameter i.
  std::array<std::string, kLinkOptionCount> entry;
  // The unit the entry named and the number before it ("15m": m and 15), nullptr for an entry
  // without one: text for people shows such an entry as converted, or as typed where it shows
  // that unit.
  std::array<const InputUnit*, kLinkOptionCount> givenUnit{};
  std::array<float, kLinkOptionCount> givenNumber{};
  // The number parameters as given, read by the numeric conversion: a loss keeps its sign here, as
  // the Spec. column shows it, while the table keeps its magnitude and forms its gain from that.
  std::array<float, kLinkOptionCount> value{};
  // The kept entries and the gains, as the screen keeps them.
  ParameterTable table;
  // The distance the link is asked to reach, when it is.
  std::optional<Reach> reach;
};

struct LinkFigures {
  float systemGain = 0.0f;
  RangeResult range;
  // The range's miles as kilometres; none for a range too far for a float in km, which the screen
  // still shows in miles: such a range is shown in the picture's exponent form (rangeKmPicture).
  std::optional<float> rangeKilometres = 0.0f;
  std::optional<LinkMargin> margin;  // at the distance of the link's reach
  // Whether the screen shows the additional gain.
  bool showsAdditionalGain() const { return layout::showsAdditionalGain(range.additionalGain); }
};

// The range in km through the picture "####.#", leading blanks and all ("  30.7"); past the
// largest float, the exponent form of the kilometres worked out in double ("% 486.5E+36").
std::string rangeKmPicture(const LinkFigures& figures);
// The same without its leading blanks, as shownFigure trims a figure ("30.7").
std::string shownRangeKm(const LinkFigures& figures);

// The value of an option's text in the calculator's unit of the quantity: the number through the
// screen's numeric conversion, and the unit it may end with ("15m"). Throws UsageError, whose
// refused value is the option's text.
ValueWithUnit readValue(std::string_view option, const std::string& text, Quantity quantity);
// Its value alone.
float readNumber(std::string_view option, const std::string& text, Quantity quantity);

// Reads the frequency (0) or a parameter's option from its text into `link`, as readLink does.
// Throws UsageError.
void readOption(Link& link, int number, const std::string& text);

// The names of the options of `texts` that are not given, but `skipped`, in the options' order.
std::vector<std::string> missingOptions(const LinkTexts& texts, int skipped = -1);

// Reads every option but `skipped` (a swept parameter; -1 for none). Throws UsageError when some
// are missing, naming them all, or one is wrong.
Link readLink(const LinkTexts& texts, int skipped = -1);

// Sets the frequency (0) or a number parameter to a value as a typed entry of that value would.
// Throws UsageError, whose refused value is the link's entry for that option.
void setValue(Link& link, int number, float value);

// The system gain and the range law's figures. Throws UsageError naming an option and the link's
// entry for it. A sweep passes one range model for all its points, which keeps the frequency's
// factor while the frequency stays.
LinkFigures figuresOf(const Link& link);
LinkFigures figuresOf(const Link& link, RangeModel& ranges);

}  // namespace skaldor::link
