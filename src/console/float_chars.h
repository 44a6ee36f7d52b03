#pragma once
// Floats to text and back, in the forms the program uses: the one place that says how. The
// standard library's std::to_chars and std::from_chars do it where they exist for floating point;
// where they do not (the browser build's library), the C library's correctly rounded printf and
// strtod do the same job (console/float_chars_fallback.h), giving the same characters.

#include <charconv>
#include <cstdint>

namespace skaldor {

// The exact binary value rounded to `precision` digits after the point, in scientific form:
// "1.234e+05" (std::to_chars(..., std::chars_format::scientific, precision)).
std::to_chars_result writeScientific(char* first, char* last, double value, int precision);

// The fewest digits that read back as `value`, written fixed or scientific, whichever is shorter,
// fixed on a tie: "0.1", "1e+20", "123456792" (std::to_chars(..., value)).
std::to_chars_result writeShortest(char* first, char* last, float value);

// The fewest digits that read back as `value`, in scientific form: "1.5e+07"
// (std::to_chars(..., value, std::chars_format::scientific)).
std::to_chars_result writeShortestScientific(char* first, char* last, float value);

// A decimal number ("-12.5e3"), "inf" or "nan" as the nearest float or double
// (std::from_chars). A value too large, or too small to be anything but zero, is
// std::errc::result_out_of_range and leaves `value` as it was; text that starts no number is
// std::errc::invalid_argument.
std::from_chars_result readFloat(const char* first, const char* last, float& value);
std::from_chars_result readDouble(const char* first, const char* last, double& value);

// The float's bit pattern, so that two values compare exactly, negative zero included.
std::uint32_t floatBits(float value);

}  // namespace skaldor
