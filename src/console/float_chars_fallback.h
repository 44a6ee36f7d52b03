#pragma once
// The float conversions of console/float_chars.h built on the C library alone (snprintf's "%.*e"
// and "%.0f", strtof and strtod, all correctly rounded), for a standard library without
// floating-point std::to_chars and std::from_chars. Always built, so that a test can hold it
// against the standard library where both exist. Text is read and written in the "C" locale's
// form, which the program never changes.

#include <charconv>

namespace skaldor::float_chars_fallback {

std::to_chars_result writeScientific(char* first, char* last, double value, int precision);
std::to_chars_result writeShortest(char* first, char* last, float value);
std::to_chars_result writeShortestScientific(char* first, char* last, float value);
std::from_chars_result readFloat(const char* first, const char* last, float& value);
std::from_chars_result readDouble(const char* first, const char* last, double& value);

}  // namespace skaldor::float_chars_fallback
