#pragma once
// The figures of a link's results as the data formats write them: in this order and under these
// names, a CSV column each (with the screen's text beside it in NAME_shown) and a JSON member
// each.

#include <array>
#include <string_view>

#include "link/link.h"

namespace skaldor::link {

struct ResultFigure {
  std::string_view name;  // "range_km"
  float value;
  bool shown;  // whether the screen shows it: not the additional gain while the link has margin
};

inline std::array<ResultFigure, 4> resultFigures(const LinkFigures& figures) {
  return {{{"system_gain", figures.systemGain, true},
           {"range", figures.range.rangeMiles, true},
           {"range_km", figures.rangeKilometres, true},
           {"additional_gain", figures.range.additionalGain, figures.showsAdditionalGain()}}};
}

}  // namespace skaldor::link
