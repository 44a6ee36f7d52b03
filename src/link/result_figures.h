#pragma once
// The figures of a link's results as the data formats write them: in this order and under these
// names, a CSV column each (with the screen's text beside it in NAME_shown) and a JSON member
// each.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "link/link.h"
#include "link/number_text.h"

namespace skaldor::link {

struct ResultFigure {
  std::string_view name;  // "range_km"
  // As the screen shows it, trimmed (shownFigure); none where the screen shows none: the
  // additional gain while the link has margin.
  std::optional<std::string> shown;
  // The stored float; none for a range in km too far for a float, which is shown all the same.
  std::optional<float> value;
};

inline std::array<ResultFigure, 4> resultFigures(const LinkFigures& figures) {
  const float additional = figures.range.additionalGain;
  return {{{"system_gain", shownFigure(figures.systemGain), figures.systemGain},
           {"range", shownFigure(figures.range.rangeMiles), figures.range.rangeMiles},
           {"range_km", shownRangeKm(figures), figures.rangeKilometres},
           {"additional_gain",
            figures.showsAdditionalGain() ? std::optional(shownFigure(additional)) : std::nullopt,
            additional}}};
}

}  // namespace skaldor::link
