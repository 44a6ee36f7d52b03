/*
 * Turns a link or a file's rows into KML text, one Placemark at a time. PlacemarkWriter builds
 * each placemark in a string it reuses: the name, then the data, then the shapes, and hands it to
 * the Output in a single write. The data come from the shared field visitors, with ExtendedData as
 * their sink, so names and order are decided there and not here. The two functions at the end give
 * that writer and the document's opening and closing text to the map templates.
 */
#include "link/report_kml.h"

#include <string>
#include <string_view>
#include <utility>

#include "link/coverage_map.h"
#include "link/map_document.h"
#include "link/map_text.h"
#include "link/result_fields.h"

namespace skaldor::link {
namespace {

// The circles drawn translucent over the map, the line between the sites opaque.
constexpr std::string_view kDocumentStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
    "<Document>\n"
    "<name>skaldor coverage</name>\n"
    "<Style id=\"coverage\"><LineStyle><color>ff0000ff</color><width>2</width></LineStyle>"
    "<PolyStyle><color>400000ff</color></PolyStyle></Style>\n";
// Closes only Document and kml: the name and the Style are already closed in kDocumentStart.
constexpr std::string_view kDocumentEnd = "</Document>\n</kml>\n";

// Each field a Data element; a field without a value an empty one.
class ExtendedData : public FieldSink {
 public:
  explicit ExtendedData(std::string& out) : out_(out) {}

  void number(std::string_view name, std::string_view text) override { data(name, text); }
  void text(std::string_view name, std::string_view text) override { data(name, text); }
  void boolean(std::string_view name, bool value) override { data(name, value ? "true" : "false"); }
  void none(std::string_view name) override { data(name, {}); }

 private:
  // The name goes through appendXmlText as well as the value, since a kept column's name is not
  // one of the fixed names.
  void data(std::string_view name, std::string_view value) {
    out_ += "<Data name=\"";
    appendXmlText(out_, name);
    out_ += "\"><value>";
    appendXmlText(out_, value);
    out_ += "</value></Data>";
  }

  // The writer's own placemark text, so each Data element lands directly behind what start()
  // wrote.
  std::string& out_;
};

// KML puts longitude before latitude: latitude 45.5 and longitude -122.6 go out in the order
// -122.6,45.5. A blank separates points, so there must be none after the comma.
void appendCoordinates(std::string& out, const Path& path) {
  out += "<coordinates>";
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) out += ' ';
    appendDegrees(out, path[i].longitude);
    out += ',';
    appendDegrees(out, path[i].latitude);
  }
  out += "</coordinates>";
}

void appendShapes(std::string& out, const CoverageShapes& shapes) {
  if (!shapes.sites) return;
  out += "<MultiGeometry>";
  for (const std::vector<Path>& circle : shapes.circles) {
    // A circle may come as several rings. Each is the outer boundary of its own Polygon, not a
    // hole in the one before.
    for (const Path& ring : circle) {
      out += "<Polygon><outerBoundaryIs><LinearRing>";
      appendCoordinates(out, ring);
      out += "</LinearRing></outerBoundaryIs></Polygon>";
    }
  }
  for (const Path& line : shapes.line) {
    out += "<LineString>";
    appendCoordinates(out, line);
    out += "</LineString>";
  }
  out += "</MultiGeometry>";
}

class PlacemarkWriter {
 public:
  PlacemarkWriter(Output& out, const Geodesic& geodesic) : out_(out), geodesic_(geodesic) {}

  // Placemarks need nothing between them, whichever writer wrote the ones before.
  void follow() {}

  // `row` 0 for a link that is no row of a file.
  void link(std::size_t row, const Link& link, const LinkFigures& figures, const RowLayout& layout,
            KeptFields kept) {
    // Must come first: circlesNote() and appendShapes() below read the shapes this fills in.
    coverageOf(geodesic_, link, figures, shapes_);
    start(row, kept);
    ExtendedData data(text_);
    if (row > 0) data.number("row", std::to_string(row));
    visitLinkFields(link, figures, data);
    visitReachFields(&link, &figures, layout, kept, data);
    data.text(kCirclesProperty, shapes_.circlesNote());
    // Empty for a row that gave a link, so that good and bad rows of a file both have the field.
    if (row > 0) data.none("error");
    text_ += "</ExtendedData>";
    appendShapes(text_, shapes_);
    finish();
  }

  void mistake(std::size_t row, const RowMistake& mistake, const RowLayout& layout,
               KeptFields kept) {
    start(row, kept);
    ExtendedData data(text_);
    data.number("row", std::to_string(row));
    // With both flags off, only the kept columns are visited, so the null link and figures are not
    // looked at.
    visitReachFields(nullptr, nullptr, RowLayout{false, false, layout.kept}, kept, data);
    data.text("error", mistake.message);
    text_ += "</ExtendedData>";
    finish();
  }

 private:
  // Assigning to the text drops the placemark before it. The name is the first kept field, even
  // when that is empty; without kept fields row 7 is "Row 7" and row 0 is "Link". ExtendedData is
  // left open for the caller to fill and close.
  void start(std::size_t row, KeptFields kept) {
    text_ = "<Placemark><name>";
    if (!kept.empty()) {
      appendXmlText(text_, kept.front());
    } else if (row > 0) {
      text_ += "Row " + std::to_string(row);
    } else {
      text_ += "Link";
    }
    text_ += "</name><styleUrl>#coverage</styleUrl><ExtendedData>";
  }

  void finish() {
    text_ += "</Placemark>\n";
    out_.write(text_);
  }

  // Both references are borrowed and must outlive the writer.
  Output& out_;
  const Geodesic& geodesic_;
  CoverageShapes shapes_;
  std::string text_;
};

}  // namespace

void writeRangeKml(Output& out, const Link& link, const LinkFigures& figures,
                   const Geodesic& geodesic) {
  writeMapOfLink<PlacemarkWriter>(out, link, figures, geodesic, {kDocumentStart, kDocumentEnd});
}

std::unique_ptr<BatchWriter> makeKmlBatch(Output& out, const RowLayout& layout,
                                          const Geodesic& geodesic) {
  // The writer refers to `out` and `geodesic` without owning them, so both must outlive the
  // returned batch.
  return std::make_unique<MapDocument<PlacemarkWriter>>(out, layout, geodesic,
                                                        MapTexts{kDocumentStart, kDocumentEnd});
}

}  // namespace skaldor::link
