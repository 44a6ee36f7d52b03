#pragma once
// The conversions of the numeric link parameters into dB. Common logarithms are taken as ln x
// divided by the stored `logTen`, in the order of operations given here.

namespace skaldor {

inline constexpr float kReferenceSensitivityUv = 11.22f;  // a receiver of this scores 0 dB
inline constexpr float kReferenceHeightFt = 6.25f;        // an antenna this high scores 0 dB

// ln(watts) * 10 / logTen. Illegal function call for 0 W or less.
float powerGain(float watts, float logTen);

// ln(11.22 / microvolts) * 20 / logTen. Division by zero for 0 uV, illegal function call below.
float sensitivityGain(float microvolts, float logTen);

// ln(feet / 6.25) * 20 / logTen. Illegal function call for 0 ft or less.
float heightGain(float feet, float logTen);

}  // namespace skaldor
