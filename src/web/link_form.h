#pragma once
// The link form of the web page: a link and a sweep worked out by the link layer from the texts of
// the form's fields, as the command line works them out, so that its figures, its reasons for a
// refused value and its CSV are the command line's. Pure: texts in, texts out.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "link/link_options.h"

namespace skaldor::web {

// A letter a letter parameter takes, the word it stands for and the gain it gives.
struct FieldLetter {
  std::string_view letter;  // "S"
  std::string_view word;    // "Suburban"
  std::string gain;         // as the screen shows it: "-3.0"
};

// A field of the form, in the command line's order: the frequency, then the parameters.
struct FormField {
  std::string_view option;  // the command line's option, and the field's query parameter
  int number = 0;           // 0 for the frequency, else the parameter's number
  std::string label;        // as the screen labels the row: "Xmtr #1: Power Out (W.)"
  std::string_view unit;    // "W"; empty for a letter parameter
  bool sweepable = false;
  std::string_view example;  // its text in the example link, which a new form starts from
  std::string help;          // what it is and what it takes, as the command line's help says
  // The units a value may be typed in, the calculator's own first ("W", "mW", ...), and every
  // way of writing them that a value may end with (µV beside uV). Empty for a letter parameter.
  std::vector<std::string_view> units;
  std::vector<std::string_view> spellings;
  std::vector<FieldLetter> letters;  // a letter parameter's; empty for the others
};
std::vector<FormField> formFields();

// The labels of the results, as the screen shows them: "Range (mi.)", and the range in
// kilometres as the command line's metric output labels it: "Range (km.)".
struct ResultNames {
  std::string range;
  std::string rangeKm;
  std::string systemGain;
  std::string additionalGain;
};
ResultNames resultNames();

// A column of a sweep's table: the CSV column whose shown text it has, and its label as the
// screen words it. The swept value's column is the CSV's first, under its field's label.
struct SweepColumn {
  std::string csvName;       // "range_km_shown", or with the option before it: "height2_gain_shown"
  std::string label;         // "Range (km.)"
  bool afterOption = false;  // csvName follows the swept option's name
};
std::vector<SweepColumn> sweepColumns();

// The range a solve is asked for may be in these units, miles first.
std::vector<std::string_view> rangeUnits();

using FieldTexts = std::array<std::string, link::kLinkOptionCount>;

// One link as the form shows it. A field left empty has no reason and no gain; the figures come
// only when every field is filled in and taken.
struct LinkOutcome {
  // Why a value was refused, beside its field.
  std::array<std::string, link::kLinkOptionCount> reason;
  std::array<std::string, link::kLinkOptionCount> gain;  // the shown gain of a taken parameter
  bool computed = false;
  std::string systemGain;  // shown figures, as the screen shows them ("67.6")
  std::string range;
  std::string rangeKm;         // the range in kilometres, as the command line shows it
  std::string additionalGain;  // empty when the screen shows none
  std::string linkReason;      // why a link whose fields are all taken has no figures
};
LinkOutcome workOutLink(const FieldTexts& texts);

// A sweep of one parameter of the link, as `skaldor sweep` would work it out.
struct SweepRequest {
  std::string_view parameter;  // the option's name: "power"
  std::string from;
  std::string to;
  std::string step;
};
struct SweepOutcome {
  std::string reason;  // the command line's mistake; empty when the sweep was worked out
  std::string csv;     // byte for byte what `skaldor sweep --format csv` writes
};
SweepOutcome workOutSweep(const FieldTexts& texts, const SweepRequest& request);

// The value of one parameter at which the link just reaches a range, as `skaldor solve` works it
// out; the parameter's own field does not count.
struct SolveOutcome {
  bool mistake = false;  // a value or the request was refused: `reason` says why
  int status = 0;        // else the command line's exit status: 0, or no value to tell (3, 4)
  std::string reason;    // the command line's message, when there is no value
  std::string csv;       // byte for byte what `skaldor solve --format csv` writes, when found
};
SolveOutcome workOutSolve(const FieldTexts& texts, std::string_view parameter,
                          const std::string& range);

}  // namespace skaldor::web
