#pragma once
// The screen's figures in metric units, for output: each the float nearest to the exact product.

namespace skaldor {

// feet x 0.3048.
float metresOf(float feet);
// miles x 1.609344. Throws NumericError(kOverflow) past the largest float.
float kilometresOf(float miles);

}  // namespace skaldor
