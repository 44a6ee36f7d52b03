#pragma once
// The margin of a link at a distance: the system gain the range law needs for its range to reach
// the distance, and how many dB the link's own system gain has over that. Worked out in the range
// law's own arithmetic, so that the margin is at least 0 exactly when the link's range, as the
// range law stores it, reaches the distance.

#include "model/distance_goal.h"

namespace skaldor {

enum class MarginOutcome {
  kMargin,       // a gain needed, and a margin against it
  kWithinFloor,  // the range never falls below its floor of 0.2 miles, which reaches the distance:
                 // every link reaches it, whatever its system gain
  kOutOfReach,   // even the largest float of system gain falls short: no link reaches it
};

// The system gain the range law needs at one frequency for a distance.
struct GainNeeded {
  MarginOutcome outcome = MarginOutcome::kMargin;
  // kMargin: the least float of system gain whose range reaches the distance; every larger one
  // reaches it too, every smaller one falls short. 0 otherwise.
  float gain = 0.0f;
};

struct LinkMargin {
  MarginOutcome outcome = MarginOutcome::kMargin;
  float neededGain = 0.0f;  // kMargin: GainNeeded::gain
  float marginDb = 0.0f;    // kMargin: the link's system gain less neededGain; 0 otherwise
  bool reaches = false;     // kMargin: marginDb >= 0; kWithinFloor: true; kOutOfReach: false
};

// For the factor of a frequency (RangeModel::rangeFactorAt). A range whose miles are too many for a
// float reaches any distance.
GainNeeded gainNeededFor(float rangeFactor, const DistanceGoal& goal);

// A link's system gain against the gain needed. Throws NumericError(kOverflow) when the margin is
// too large for a float: a system gain near the most negative float against a large gain needed.
LinkMargin marginOf(float systemGain, const GainNeeded& needed);

// Both in one: the margin of a link at a distance. Throws as marginOf.
LinkMargin marginAt(float rangeFactor, float systemGain, const DistanceGoal& goal);

}  // namespace skaldor
