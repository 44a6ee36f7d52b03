// The range law at its anchor points, its floor and its overflow.

#include "model/range_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "console/number_format.h"
#include "model/numeric_error.h"

namespace skaldor {
namespace {

// Checks computeRange at fixed inputs, each call independent of the others. The expected figures
// fit miles = (gain x factor - 30) / 2, floored at 0.2, and additional gain = 30 / factor - gain.
// The later tests pin exact factors, the floor, extreme frequencies and overflow.
TEST(RangeModel, KnownLinks) {
  struct Case {
    float frequencyMhz, systemGain, rangeFactor;
    const char* rangeMiles;  // as the results show them
    const char* additionalGain;
  };
  // At 450 MHz, 67.6 x 0.70711 = 47.8, so the range is 17.8 / 2 = 8.9 miles and the additional
  // gain 30 / 0.70711 - 67.6 = -25.2.
  for (const Case& c : {
           Case{150, 30, 1.0f, "   0.2", "   0.0"},
           Case{150, 67.6f, 1.0f, "  18.8", " -37.6"},
           Case{146, 67.6f, 1.00856f, "  19.1", " -37.9"},
           Case{450, 67.6f, 0.70711f, "   8.9", " -25.2"},
           Case{50, 67.6f, 1.41421f, "  32.8", " -46.4"},
           Case{150, 10, 1.0f, "   0.2", "  20.0"},
           Case{150, -20, 1.0f, "   0.2", "  50.0"},
       }) {
    SCOPED_TRACE(::testing::Message() << c.frequencyMhz << " MHz, " << c.systemGain << " dB");
    const RangeResult result = computeRange(c.frequencyMhz, c.systemGain);
    // Half a unit in the fifth decimal, the precision of the table's factors.
    EXPECT_NEAR(result.rangeFactor, c.rangeFactor, 5e-6f);
    EXPECT_EQ(formatPicture(result.rangeMiles), c.rangeMiles);
    EXPECT_EQ(formatPicture(result.additionalGain), c.additionalGain);
  }
}

TEST(RangeModel, AnchorFactorsAreExact) {
  EXPECT_EQ(computeRange(150, 0).rangeFactor, 1.0f);
  EXPECT_EQ(computeRange(50, 0).rangeFactor, static_cast<float>(std::sqrt(2.0L)));
  // The exponent is the base-3 logarithm, so nine times the frequency halves the range factor.
  EXPECT_FLOAT_EQ(computeRange(1350, 0).rangeFactor, 0.5f);
}

TEST(RangeModel, RangeIsFlooredAtTwoTenths) {
  // 30.3 dB at 150 MHz gives 0.15 miles before the floor; 30.4 dB gives 0.2 and stays.
  EXPECT_EQ(computeRange(150, 30.3f).rangeMiles, 0.2f);
  // The additional gain ignores the floor: 30 - 30.3 stays negative although the range was raised
  // to 0.2.
  EXPECT_LT(computeRange(150, 30.3f).additionalGain, 0.0f);
  EXPECT_EQ(computeRange(150, 30).rangeMiles, 0.2f);
  EXPECT_EQ(computeRange(150, 30).additionalGain, 0.0f);
  EXPECT_EQ(computeRange(150, 31).rangeMiles, 0.5f);
}

TEST(RangeModel, ExtremeFrequenciesStayFinite) {
  // The smallest float divided by 150 in float arithmetic would round to 0, and its logarithm
  // would be infinite.
  for (float frequency : {std::numeric_limits<float>::denorm_min(), 1e-30f, 3.4e38f}) {
    SCOPED_TRACE(frequency);
    const RangeResult result = computeRange(frequency, 67.6f);
    EXPECT_TRUE(std::isfinite(result.rangeFactor) && result.rangeFactor > 0);
    EXPECT_TRUE(std::isfinite(result.rangeMiles));
    EXPECT_TRUE(std::isfinite(result.additionalGain));
  }
}

TEST(RangeModel, RangeTooLargeForAFloatIsAnOverflow) {
  try {
    // The factor here is about 43, so the range would be near 4e39 miles, past the largest float.
    computeRange(0.001f, 2e38f);
    FAIL() << "no overflow";
  } catch (const NumericError& error) {
    EXPECT_EQ(error.fault, NumericFault::kOverflow);
  }
  // With a factor of 1 the range is half the gain, 1.7e38, which still fits.
  EXPECT_NO_THROW(computeRange(150, 3.4e38f));
  EXPECT_NO_THROW(computeRange(150, -3.4e38f));
}

}  // namespace
}  // namespace skaldor
