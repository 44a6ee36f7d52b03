#pragma once
// The range of a link as one of its numeric parameters runs over a sweep's values.

#include <string>
#include <vector>

#include "cli/link.h"

namespace skaldor::cli {

struct SweepPoint {
  float value = 0.0f;
  float gain = 0.0f;  // the swept parameter's gain; 0 for the frequency
  LinkFigures figures;
};

struct Sweep {
  int number = 0;  // 0 for the frequency, else the parameter
  float from = 0.0f;
  float to = 0.0f;
  float step = 0.0f;
  Link link;  // the fixed parameters; the swept one holds its last value
  std::vector<SweepPoint> points;
};

struct SweepTexts {
  std::string from;
  std::string to;
  std::string step;
};

// Reads the fixed link and the sweep's bounds, then works out every point. Throws UsageError.
Sweep runSweep(const LinkTexts& texts, int number, const SweepTexts& bounds);

}  // namespace skaldor::cli
