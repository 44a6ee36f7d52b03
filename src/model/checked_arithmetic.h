#pragma once
// Extended-precision arithmetic that raises the program's numeric errors where the plain operation
// would give an infinity or a NaN. Every formula runs in long double and is rounded to float only
// when its result is stored.

namespace skaldor {

// ln x. Throws NumericError(kIllegalFunctionCall) for x of 0 or less.
long double checkedLog(long double x);

// a / b. Throws NumericError(kDivisionByZero) when b is 0.
long double checkedDivide(long double a, long double b);

// x rounded to the nearest float. Throws NumericError(kOverflow) when that is no finite float, that
// is for a magnitude of 2^128 - 2^103 or more.
float storeAsFloat(long double x);

}  // namespace skaldor
