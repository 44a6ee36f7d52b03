#pragma once
// A link's coverage as KML (OGC KML 2.2): a Document with a Placemark per link, in the rows'
// order. A link with sites has the circle of its range around each station and the geodesic
// between them in a MultiGeometry; one without has no geometry. Every result figure and kept
// column is a Data element of its ExtendedData. Written a placemark at a time, in memory that does
// not grow with the file.

#include <memory>

#include "link/batch_writer.h"
#include "link/geodesic.h"
#include "link/link.h"
#include "link/output.h"

namespace skaldor::link {

void writeRangeKml(Output& out, const Link& link, const LinkFigures& figures,
                   const Geodesic& geodesic);
// Each row a placemark named after its first kept column, or its number; a row that gives no
// link a placemark without geometry whose `error` is the mistake.
std::unique_ptr<BatchWriter> makeKmlBatch(Output& out, const RowLayout& layout,
                                          const Geodesic& geodesic);

}  // namespace skaldor::link
