/*
 * Fills one link's map shapes, leaving both circles empty when its range is too long.
 */
#include "link/coverage_map.h"

namespace skaldor::link {

std::string_view CoverageShapes::circlesNote() const {
  if (!sites) return {};
  return circlesDrawn ? "drawn" : "not drawn: the range passes half the globe's circumference";
}

void coverageOf(const Geodesic& geodesic, const Link& link, const LinkFigures& figures,
                CoverageShapes& shapes) {
  shapes.sites = link.reach && link.reach->sites;
  // circles and line may still hold an earlier link's shapes here, so check sites before reading
  // them.
  if (!shapes.sites) return;
  const Sites& sites = link.reach->sites->sites;
  // A mile is 1609.344 m exactly.
  const auto metres = static_cast<double>(figures.range.rangeMiles * 1609.344L);
  // 12429 miles is about 20002537 m and drawn; 12430 is about 20004146 m and not.
  shapes.circlesDrawn = metres <= kHalfMeridianMetres;
  for (std::size_t i = 0; i < shapes.circles.size(); ++i) {
    // Emptied even when undrawn, or an earlier link's circles would remain.
    shapes.circles[i].clear();
    if (shapes.circlesDrawn) {
      rangeCircle(geodesic, i == 0 ? sites.site1 : sites.site2, metres, shapes.circles[i]);
    }
  }
  geodesicLine(geodesic, sites.site1, sites.site2, shapes.line);
}

}  // namespace skaldor::link
