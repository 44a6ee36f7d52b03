#pragma once
// A mistake in what a front end was given, as data: a value an option refused carries the
// option, the value as typed and the reason apart, so that each front end shows what it needs (the
// command line the whole line, a file of links its row's fields, the form the reason beside the
// field) without reading a message back.

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace skaldor::link {

// A value an option refused.
struct ValueMistake {
  std::string option;  // its name, without dashes: "power", "step"
  std::string value;   // as typed; a sweep point's value as the sweep gave it
  std::string reason;  // "must be more than 0 W"
  // The point of a sweep whose value it is, 1 for the first; 0 when it is no sweep point's.
  std::size_t sweepPoint = 0;
};

// A value as a mistake quotes it: as typed, or '' for an empty one, so that the line shows there
// was one.
std::string valueText(std::string_view value);

// Why an empty value is refused, whatever the option: one wording for "--power=", "--power ''"
// and a file's empty field alike.
inline constexpr std::string_view kNeedsValue = "needs a value";

// Options that are required and not given, named all at once: "--power: required option missing",
// "--frequency, --power and --surface: required options missing". `after` follows the reason
// (", nor a column of --input -"). Empty for none.
std::string missingText(std::span<const std::string> options, std::string_view after = {});

// The mistake in one line, as every front end that names the option words it: the option and
// its value, then the reason ("--power 0: must be more than 0 W", "--power 0 (sweep point 11):
// ..."). An empty value shows as '', so that the line shows there was one.
std::string mistakeText(const ValueMistake& mistake);

struct UsageError : std::runtime_error {
  // A mistake that is no one value's: the message is the whole line ("--power: required option
  // missing").
  explicit UsageError(const std::string& message)
      : std::runtime_error(message), message_(message) {}
  // The message is mistakeText(mistake).
  explicit UsageError(ValueMistake mistake) : UsageError(mistakeText(mistake)) {
    refused = std::move(mistake);
  }

  // The whole line. what() ends at a NUL that a value from a file may hold; this does not.
  const std::string& message() const { return message_; }

  std::optional<ValueMistake> refused;  // the value, for a mistake in one

 private:
  std::string message_;
};

}  // namespace skaldor::link
