#pragma once
// A distance for a link to reach, in the unit it was given in. The range is kept in miles; it
// reaches a distance given in another unit when the range in that unit, converted from the stored
// miles as the outputs convert it, is at least the distance. So a distance in km is met in km,
// never by the miles of a rounded conversion of it, and what the outputs show always agrees.

namespace skaldor {

// Stored miles in another unit of distance, rounded once to a float. May throw
// NumericError(kOverflow) for miles too many to convert; such a range reaches any distance.
using MilesConversion = float (*)(float miles);

struct DistanceGoal {
  float distance = 0.0f;                // in the goal's unit
  MilesConversion fromMiles = nullptr;  // nullptr for a distance in miles
};

// Whether a range of `miles` reaches the goal.
bool reaches(float miles, const DistanceGoal& goal);

// The least range in miles, as a float, that reaches the goal: of the ranges of 0 miles or more,
// those of at least this many miles reach it and those of fewer do not. Infinity when no float of
// miles reaches it.
float leastReachingMiles(const DistanceGoal& goal);

}  // namespace skaldor
