/*
 * Guards logarithms, divisions and narrowing to float by throwing NumericError.
 */
#include "model/checked_arithmetic.h"

#include <cmath>

#include "model/numeric_error.h"

namespace skaldor {

long double checkedLog(long double x) {
  // Negated so that a NaN, for which every ordered comparison is false, throws too.
  if (!(x > 0.0L)) throw NumericError(NumericFault::kIllegalFunctionCall);
  return std::log(x);
}

long double checkedDivide(long double a, long double b) {
  if (b == 0.0L) throw NumericError(NumericFault::kDivisionByZero);
  return a / b;
}

float storeAsFloat(long double x) {
  const auto stored = static_cast<float>(x);
  // Tested after the cast, since a finite long double can become infinite there.
  if (!std::isfinite(stored)) throw NumericError(NumericFault::kOverflow);
  return stored;
}

}  // namespace skaldor
