#pragma once
// A map file of links, GeoJSON or KML alike: the document's opening text, an item (a feature, a
// placemark) per row from `Items`, its closing text. The formats differ only in those texts and
// in how an item is written, so the rest is written once here.

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

#include "link/batch_writer.h"
#include "link/coverage_map.h"
#include "link/geodesic.h"
#include "link/link.h"
#include "link/output.h"
#include "link/result_fields.h"

namespace skaldor::link {

// Two circles of 129 points and a line, some 25 bytes a point: what a block of rows is sized by.
inline constexpr std::size_t kMapRowBytes = 8000;

struct MapTexts {
  std::string_view start;
  std::string_view end;
};

// `Items` writes one row as an item: link(), mistake(), and follow() for rows that come after
// rows another writer wrote.
template <typename Items>
class MapDocument : public BatchWriter {
 public:
  MapDocument(Output& out, RowLayout layout, const Geodesic& geodesic, MapTexts texts)
      : out_(out), layout_(std::move(layout)), items_(out, geodesic), texts_(texts) {}

  void header() override { out_.write(texts_.start); }
  void result(std::size_t row, const Link& link, const LinkFigures& figures,
              KeptFields kept) override {
    items_.link(row, link, figures, layout_, kept);
  }
  void mistake(std::size_t row, const RowMistake& mistake, KeptFields kept) override {
    items_.mistake(row, mistake, layout_, kept);
  }
  void followEarlierRows() override { items_.follow(); }
  void footer() override { out_.write(texts_.end); }
  std::size_t bytesPerRow() const override { return kMapRowBytes; }

 private:
  Output& out_;
  RowLayout layout_;
  Items items_;
  MapTexts texts_;
};

// One link as a whole document.
template <typename Items>
void writeMapOfLink(Output& out, const Link& link, const LinkFigures& figures,
                    const Geodesic& geodesic, MapTexts texts) {
  out.write(texts.start);
  Items(out, geodesic).link(0, link, figures, layoutOf(link), {});
  out.write(texts.end);
}

}  // namespace skaldor::link
