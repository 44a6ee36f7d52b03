#pragma once
// Floats in their order as whole numbers, for searches that must be exact to the last bit: 0 is
// zero, 1 the smallest positive float, and each step the next float; negative floats mirror the
// positive ones. Bisection on these keys halves the count of floats left, not the span of values,
// so a boundary anywhere among the 2^32 floats is found in at most 32 steps.

#include <cstdint>
#include <cstring>

namespace skaldor {

using FloatKey = std::int64_t;

// Through memcpy, not std::bit_cast, which the web build's standard library lacks.
inline FloatKey keyOf(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const FloatKey magnitude = bits & 0x7FFFFFFFU;
  return (bits & 0x80000000U) != 0 ? -magnitude : magnitude;
}

inline float floatOf(FloatKey key) {
  const auto bits = static_cast<std::uint32_t>(key < 0 ? -key : key) | (key < 0 ? 0x80000000U : 0U);
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The key of the largest float, 3.4028235e+38: the largest exponent below infinity's, and every
// bit of the significand.
inline constexpr FloatKey kLargestKey = 0x7F7FFFFF;

// Of two keys on either side of the boundary of a test that holds for every key on one side of it
// and for none on the other, the key next to the boundary on the side where it holds.
template <typename Test>
FloatKey nextToBoundary(Test holds, FloatKey holding, FloatKey failing) {
  while (holding - failing > 1 || failing - holding > 1) {
    const FloatKey middle = failing + (holding - failing) / 2;
    (holds(middle) ? holding : failing) = middle;
  }
  return holding;
}

// The least key from `low` to `high` at which a test holds that holds at `high` and, once it holds
// at a key, at every key above it. The search starts at `guess` and widens its steps from there,
// so a good guess costs a few tests instead of 32.
template <typename Test>
FloatKey leastHolding(Test holds, FloatKey low, FloatKey high, FloatKey guess) {
  guess = guess < low ? low : (guess > high ? high : guess);
  FloatKey holding = high;
  FloatKey failing = low - 1;  // below every key tried: the test is taken to fail there
  if (holds(guess)) {
    holding = guess;
    for (FloatKey step = 1; holding > low; step *= 2) {
      const FloatKey below = holding - step < low ? low : holding - step;
      if (!holds(below)) {
        failing = below;
        break;
      }
      holding = below;
    }
    if (failing < low) return holding;  // it holds at `low` itself
  } else {
    failing = guess;
    for (FloatKey step = 1; failing < high; step *= 2) {
      const FloatKey above = failing + step > high ? high : failing + step;
      if (above == high || holds(above)) {
        holding = above;
        break;
      }
      failing = above;
    }
  }
  return nextToBoundary(holds, holding, failing);
}

}  // namespace skaldor
