#pragma once
// A float as a JSON number, in the form the program's JSON has always had: the double that the
// float's shortest text names, written in the digits the Grisu2 algorithm finds for that double,
// fixed from 1e-4 up to below 1e15 and with ".0" after a whole number ("14.0", "0.3", "1e-05",
// "3.4028235e+38", "-0.0"). Grisu2 gives the shortest digits but for a double that sits near the
// middle between two others, where it gives up to 17 ("2.6106000000000003e-41" for the float
// whose shortest text is 2.6106e-41); scripts that read the numbers back get the same doubles
// either way, and the bytes stay those of every earlier version.

#include <cstddef>
#include <string>

namespace skaldor::link {

// Room for any number writeJsonNumber writes: a sign, 17 digits, a point, "e-308".
inline constexpr std::size_t kJsonNumberRoom = 32;

// Writes `value` at `first` and returns the end; infinity and NaN, which JSON has no number for,
// as null.
char* writeJsonNumber(char* first, float value);

void appendJsonNumber(std::string& out, float value);

}  // namespace skaldor::link
