#pragma once
// What a map shows of one link with sites: the circle of its range around each station, and the
// geodesic between them. A range past half the globe's circumference has no circle to draw (its
// points would wrap past the antipode); the map says so in a property instead.

#include <array>
#include <string_view>
#include <vector>

#include "link/coverage_geometry.h"
#include "link/geodesic.h"
#include "link/link.h"

namespace skaldor::link {

// The name of the property that tells whether the circles are drawn.
inline constexpr std::string_view kCirclesProperty = "range_circles";

struct CoverageShapes {
  bool sites = false;                        // false: the link has no sites, and nothing to draw
  bool circlesDrawn = false;                 // false with sites: the range is too far to draw
  std::array<std::vector<Path>, 2> circles;  // around site 1 and site 2
  std::vector<Path> line;                    // from site 1 to site 2

  // The text of kCirclesProperty: "drawn", or why not; empty for a link without sites.
  std::string_view circlesNote() const;
};

// The shapes of a link, reusing the room of the last ones.
void coverageOf(const Geodesic& geodesic, const Link& link, const LinkFigures& figures,
                CoverageShapes& shapes);

}  // namespace skaldor::link
