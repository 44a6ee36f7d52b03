#pragma once
// The link layer's geodesics on the WGS84 ellipsoid in the page: GeographicLib's JavaScript port
// (geographiclib-geodesic from npm, loaded by the page before the program), the same algorithm
// the command line links natively, so that the page's distances and maps are the command line's.

#include "link/geodesic.h"

namespace skaldor::web {

// The page's one WGS84 geodesic. Its calls need the port's `geodesic` on the page's global
// object.
const link::Geodesic& browserGeodesic();

}  // namespace skaldor::web
