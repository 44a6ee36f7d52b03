#pragma once
// The propagation law: frequency and system gain give the range in miles, or the gain still
// missing. At 150 MHz every dB past the first 30 is worth half a mile; the frequency scales both.

namespace skaldor {

struct RangeResult {
  float rangeFactor = 0.0f;     // sqrt(2) to the power log3(150 / f); always positive
  float rangeMiles = 0.0f;      // never below 0.2
  float additionalGain = 0.0f;  // dB missing before the range reaches zero; negative with margin
};

class RangeModel {
 public:
  static constexpr float kReferenceMhz = 150.0f;
  static constexpr float kStepRatio = 3.0f;     // one step of frequency...
  static constexpr float kRangeBase = 2.0f;     // ...scales the range by the square root of this
  static constexpr float kMilesDivisor = 2.0f;  // half a mile per dB
  static constexpr float kOffsetMiles = -15.0f;
  static constexpr float kThresholdDb = 30.0f;
  static constexpr float kRangeFloorMiles = 0.2f;

  // The frequency factor for a positive frequency, always positive and finite.
  static float rangeFactorAt(float frequencyMhz);
  // The range and the additional gain from the factor. Throws NumericError(kOverflow) when either
  // is too large for a float (a huge system gain at a very low frequency).
  static RangeResult resultsFor(float rangeFactor, float systemGain);

  // As the free computeRange, reusing the factor of the last frequency: the screen asks for the
  // results again and again at one frequency.
  RangeResult computeRangeReusingFactor(float frequencyMhz, float systemGain);

 private:
  bool haveFactor_ = false;
  float factorFrequency_ = 0.0f;
  float factor_ = 0.0f;
};

// For a positive frequency; throws NumericError(kOverflow) as resultsFor does.
inline RangeResult computeRange(float frequencyMhz, float systemGain) {
  return RangeModel::resultsFor(RangeModel::rangeFactorAt(frequencyMhz), systemGain);
}

}  // namespace skaldor
