#pragma once
// A link's coverage as GeoJSON (RFC 7946): a FeatureCollection with a feature per link, in the
// rows' order. A link with sites has the circle of its range around each station and the geodesic
// between them as a GeometryCollection; one without has no geometry. Every result figure and kept
// column is a property. Written a feature at a time, in memory that does not grow with the file.

#include <memory>

#include "link/batch_writer.h"
#include "link/geodesic.h"
#include "link/link.h"
#include "link/output.h"

namespace skaldor::link {

void writeRangeGeoJson(Output& out, const Link& link, const LinkFigures& figures,
                       const Geodesic& geodesic);
// Each row a feature with its number as the property `row`; a row that gives no link a feature
// without geometry whose `error` property is the mistake.
std::unique_ptr<BatchWriter> makeGeoJsonBatch(Output& out, const RowLayout& layout,
                                              const Geodesic& geodesic);

}  // namespace skaldor::link
