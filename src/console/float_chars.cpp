/*
 * Chooses at compile time who converts floats: the standard library where it announces support,
 * else float_chars_fallback. Both branches define the same five functions, so callers never see
 * the choice. The writers add no terminating NUL; the text ends at the returned ptr.
 */
#include "console/float_chars.h"

#include <cstring>
#include <version>

#include "console/float_chars_fallback.h"

// libstdc++ and recent libc++ announce floating-point std::to_chars with __cpp_lib_to_chars.
#if defined(__cpp_lib_to_chars)
#define SKALDOR_STD_FLOAT_CHARS 1
#else
// Defined as 0 rather than left undefined, since the #if below tests its value.
#define SKALDOR_STD_FLOAT_CHARS 0
#endif

namespace skaldor {

#if SKALDOR_STD_FLOAT_CHARS

std::to_chars_result writeScientific(char* first, char* last, double value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}

std::to_chars_result writeShortest(char* first, char* last, float value) {
  // The argument must stay a float: widened to double, 0.1f would come out as 0.10000000149011612.
  return std::to_chars(first, last, value);
}

std::to_chars_result writeShortestScientific(char* first, char* last, float value) {
  return std::to_chars(first, last, value, std::chars_format::scientific);
}

std::from_chars_result readFloat(const char* first, const char* last, float& value) {
  // Parsing straight to float rounds once; going through a double could round twice.
  return std::from_chars(first, last, value);
}

std::from_chars_result readDouble(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

#else

std::to_chars_result writeScientific(char* first, char* last, double value, int precision) {
  return float_chars_fallback::writeScientific(first, last, value, precision);
}

std::to_chars_result writeShortest(char* first, char* last, float value) {
  return float_chars_fallback::writeShortest(first, last, value);
}

std::to_chars_result writeShortestScientific(char* first, char* last, float value) {
  return float_chars_fallback::writeShortestScientific(first, last, value);
}

std::from_chars_result readFloat(const char* first, const char* last, float& value) {
  return float_chars_fallback::readFloat(first, last, value);
}

std::from_chars_result readDouble(const char* first, const char* last, double& value) {
  return float_chars_fallback::readDouble(first, last, value);
}

#endif

std::uint32_t floatBits(float value) {
  static_assert(sizeof(std::uint32_t) == sizeof(float));
  std::uint32_t bits = 0;
  // Copying the bytes is well defined, unlike reading the float through an integer pointer. 1.0f
  // gives 0x3F800000.
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace skaldor
