#pragma once
// The screen's figures in metric units, for output: heights in metres and the range in
// kilometres, each the float nearest to the exact product.

#include "model/units.h"

namespace skaldor {

// The calculator's unit system with metres for heights and kilometres for distances.
inline constexpr UnitSystem kMetricUnits = {{{
    kCalculatorUnits[Quantity::kFrequency],
    kCalculatorUnits[Quantity::kPower],
    kCalculatorUnits[Quantity::kVoltage],
    {"m", "(m.)", "metres"},
    kCalculatorUnits[Quantity::kLevel],
    {"km", "(km.)", "kilometres"},
    kCalculatorUnits[Quantity::kAntennaGain],
}}};

// feet x 0.3048.
float metresOf(float feet);
// miles x 1.609344. Throws NumericError(kOverflow) past the largest float.
float kilometresOf(float miles);
// miles x 1.609344 in double, which holds the kilometres of every float's miles: for a range
// whose kilometres no float holds.
double wideKilometresOf(float miles);

// A figure of the quantity, kept in the calculator's unit, in kMetricUnits' unit: a height in
// metres, a distance in kilometres, anything else as it is. Throws as kilometresOf.
float metricFigure(Quantity quantity, float calculatorValue);

}  // namespace skaldor
