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

// A field of the form, in the command line's order: the frequency, then the parameters.
struct FormField {
  std::string_view option;  // the command line's option, and the field's query parameter
  int number = 0;           // 0 for the frequency, else the parameter's number
  std::string label;        // as the screen labels the row: "Xmtr #1: Power Out (W.)"
  std::string_view unit;    // "W"; empty for a letter parameter
  bool sweepable = false;
  std::string_view example;  // its text in the example link, which a new form starts from
};
std::vector<FormField> formFields();

// The labels of the results, as the screen shows them: "Range (mi.)".
struct ResultNames {
  std::string range;
  std::string systemGain;
  std::string additionalGain;
};
ResultNames resultNames();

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

}  // namespace skaldor::web
