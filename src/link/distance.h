#pragma once
// A distance a link is asked to reach: typed (--distance 25, 40km, a file's distance column) in
// miles, kilometres, metres or feet, or the geodesic between two sites. A typed distance is met in
// the unit it was typed in: by the range in that unit, converted from the stored miles as the
// outputs convert it.

#include <string>
#include <string_view>

#include "model/distance_goal.h"

namespace skaldor::link {

struct Distance {
  DistanceGoal goal;        // what the range is held against
  float miles = 0.0f;       // the float nearest to the distance in miles
  float kilometres = 0.0f;  // as typed when typed in km; else the miles' kilometres
  std::string_view unit;    // the unit it was typed in, "mi" for the distance between sites
  float given = 0.0f;       // the number typed, in `unit`; the miles between sites
};

// "mi, km, m or ft".
std::string distanceUnits();

// The distance `text` gives, in miles without a unit. Throws UsageError naming `name` and the
// text for one that is no number, has a unit that is no length, is 0 or less or too large for a
// float.
Distance readDistance(std::string_view name, const std::string& text);

// A distance in miles, such as the one between two sites. Throws NumericError(kOverflow) when its
// kilometres are too large for a float.
Distance distanceInMiles(float miles);

}  // namespace skaldor::link
