#pragma once
// The link layer's geodesics on the WGS84 ellipsoid, worked out by GeographicLib (Karney's
// algorithms, accurate to about 15 nm): the library made for exactly this, and the one whose
// JavaScript port the web page uses, so both give the same distances.

#include "link/geodesic.h"

namespace skaldor::cli {

// The process's one WGS84 geodesic.
const link::Geodesic& wgs84Geodesic();

}  // namespace skaldor::cli
