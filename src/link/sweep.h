#pragma once
// The range of a link as one of its numeric parameters runs over a sweep's values.

#include <functional>
#include <string>

#include "link/link.h"
#include "link/sweep_values.h"

namespace skaldor::link {

struct SweepPoint {
  float value = 0.0f;
  float given = 0.0f;  // the value in the unit of the bounds, as the sweep runs it
  float gain = 0.0f;   // the swept parameter's gain; 0 for the frequency
  LinkFigures figures;
};

struct Sweep {
  int number = 0;  // 0 for the frequency, else the parameter
  // As given, in `unit`.
  float from = 0.0f;
  float to = 0.0f;
  float step = 0.0f;
  // The unit of --from, when it named one other than the calculator's: the values run in it and
  // each becomes the calculator's unit as it comes, so that steps of 1 m land on whole metres.
  const InputUnit* unit = nullptr;
  Link link;  // the fixed parameters
  SweepValues values{0.0f, 0.0f, 0};

  std::size_t size() const { return values.size(); }
  // Works out each point in turn, keeping none, so that memory does not grow with the points.
  // Throws UsageError for a point without figures; so a writer goes through every point once
  // before it writes anything.
  void forEachPoint(const std::function<void(const SweepPoint&)>& visit) const;
  void check() const;
};

// The options that give a sweep's span.
inline constexpr std::string_view kFromOption = "from";
inline constexpr std::string_view kToOption = "to";
inline constexpr std::string_view kStepOption = "step";

struct SweepTexts {
  std::string from;
  std::string to;
  std::string step;
};

// Reads the fixed link and the sweep's bounds. The bounds are in one unit: that of --from, or the
// calculator's when it names none; --to and --step are in it, named or not, and one that names
// another is a mistake. Throws UsageError.
Sweep runSweep(const LinkTexts& texts, int number, const SweepTexts& bounds);

}  // namespace skaldor::link
