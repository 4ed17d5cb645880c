/*
 * Reads the pictures and charts of a worksheet's drawing part into the sheet's model.
 * readSheetDrawing follows the sheet's relationship to the part, maps the part's own relationship
 * ids to paths, and hands both to readPictures and then readDrawingCharts. These two search the
 * whole drawing, look each id up in that map, and take place and size from the enclosing anchor.
 * An element whose id or part is not found is skipped, so the rest still load.
 */
#include "spreadsheet/xlsx/drawing.h"

#include "spreadsheet/model/text_numbers.h"
#include "spreadsheet/model/worksheet.h"
#include "spreadsheet/xlsx/charts.h"
#include "spreadsheet/xlsx/image_kind.h"
#include "spreadsheet/xlsx/package_paths.h"
#include "spreadsheet/xlsx/part_reading.h"
#include "spreadsheet/xlsx/relationship_types.h"
#include "spreadsheet/xlsx/serial_dates.h"
#include "spreadsheet/xlsx/sheet_relationships.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"

#include <algorithm>
#include <climits>
#include <map>

// Names in drawing parts are matched on their local part, whatever the prefix.
namespace qv::spreadsheet {

namespace {

// An inch has 914400 EMU, so this is one pixel at 96 to the inch.
constexpr std::int64_t kEmuPerPixel = 9525;

// The twoCellAnchor, oneCellAnchor or absoluteAnchor that places the node,
// also through a group shape.
pugi::xml_node anchorOf(pugi::xml_node node) {
  for (pugi::xml_node parent = node.parent(); parent; parent = parent.parent())
    if (parent.type() == pugi::node_element && localName(parent.name()).ends_with("Anchor")) return parent;
  // A node outside any anchor gives the empty node, from which the readers below take cell 0, 0
  // and a size of 0 by 0.
  return {};
}

int markerNumber(pugi::xml_node marker, std::string_view name) {
  // A missing marker, a missing child and text that is no integer all read as 0, so a picture
  // without a "from" lands in the first cell.
  return parseInteger(innerText(childElement(marker, name, NameMatch::Local))).value_or(0);
}

// Markers count from 0 as CellIndex does, so nothing is shifted: col 2 and row 4 give {4, 2}, row
// first.
CellIndex markerCell(pugi::xml_node marker) { return {markerNumber(marker, "row"), markerNumber(marker, "col")}; }

CellIndex anchorFromCell(pugi::xml_node anchor) { return markerCell(childElement(anchor, "from", NameMatch::Local)); }

std::optional<CellIndex> anchorToCell(pugi::xml_node anchor) {
  pugi::xml_node to = childElement(anchor, "to", NameMatch::Local);
  // None keeps an anchor without an end apart from one that ends at row 0, column 0.
  if (!to) return std::nullopt;
  return markerCell(to);
}

// EMU to whole pixels, cut toward zero; a size beyond the int range is held
// at its end.
int pixelsOf(std::optional<std::string_view> emu) {
  // The division is done in 64 bits before narrowing: 285749 gives 29, while 99999999999999999
  // gives about 10^13 and needs the clamp below.
  std::int64_t pixels = (emu ? parseWholeNumber(*emu) : std::nullopt).value_or(0) / kEmuPerPixel;
  return static_cast<int>(std::clamp<std::int64_t>(pixels, INT_MIN, INT_MAX));
}

struct Extent {
  int width = 0, height = 0;
};

// The size of a direct ext child; a two-cell anchor, whose size lies in its
// shape, has none.
Extent anchorExtent(pugi::xml_node anchor) {
  pugi::xml_node ext = childElement(anchor, "ext", NameMatch::Local);
  return {pixelsOf(attributeValue(ext, "cx")), pixelsOf(attributeValue(ext, "cy"))};
}

void readPictures(XlsxReader& reader, Worksheet& sheet, pugi::xml_node drawing,
                  const std::map<std::string, std::string>& targets) {
  for (pugi::xml_node picture : descendantElements(drawing, "pic", NameMatch::Local)) {
    pugi::xml_node blip = firstDescendant(picture, "blip", NameMatch::Local);
    auto id = attributeValue(blip, "embed", NameMatch::Local);
    // The end iterator stands both for no id and for an id that the drawing's relationships lack,
    // so one test covers the two.
    auto target = id ? targets.find(std::string(*id)) : targets.end();
    if (target == targets.end()) continue;
    const ZipEntry* entry = findPartEntry(reader.archive, target->second);
    if (!entry) continue;
    // The content is a reference obtained from the archive: the bytes are copied into the image
    // before release, and content must not be used after it.
    const std::string& content = reader.archive.read(*entry);
    SheetImage image{.bytes = std::vector<std::uint8_t>(content.begin(), content.end())};
    reader.archive.release(*entry);
    image.kind = imageKindOf(image.bytes, target->second);
    pugi::xml_node anchor = anchorOf(picture);
    image.anchorCell = anchorFromCell(anchor);
    Extent extent = anchorExtent(anchor);
    image.width = extent.width;
    image.height = extent.height;
    sheet.images.push_back(std::move(image));
  }
}

// The chart element of a graphic frame: the first one that names its part.
std::optional<std::string_view> chartIdOf(pugi::xml_node frame) {
  for (pugi::xml_node element : descendantElements(frame, "chart", NameMatch::Local))
    if (auto id = attributeValue(element, "id", NameMatch::Local)) return id;
  return std::nullopt;
}

void readDrawingCharts(XlsxReader& reader, Worksheet& sheet, pugi::xml_node drawing,
                       const std::map<std::string, std::string>& targets) {
  for (pugi::xml_node frame : descendantElements(drawing, "graphicFrame", NameMatch::Local)) {
    auto id = chartIdOf(frame);
    auto target = id ? targets.find(std::string(*id)) : targets.end();
    if (target == targets.end()) continue;
    std::optional<XmlDocument> part = readExtraPart(reader, target->second);
    if (!part) continue;
    std::optional<Chart> chart = readChart(part->document());
    if (!chart) continue;
    pugi::xml_node anchor = anchorOf(frame);
    Extent extent = anchorExtent(anchor);
    // Size and place lie in the drawing's anchor, not in the chart part, so they are filled in
    // after readChart.
    chart->width = extent.width;
    chart->height = extent.height;
    chart->fromCell = anchorFromCell(anchor);
    chart->toCell = anchorToCell(anchor);
    sheet.charts.push_back(std::move(*chart));
  }
}

}  // namespace

void readSheetDrawing(XlsxReader& reader, const SheetPart& part) {
  const SheetRelationship* relationship = firstRelationshipOfType(part.sheet, relationship_types::kDrawing);
  if (!relationship) return;
  const std::string path = resolveTarget(part.path, relationship->target);
  std::optional<XmlDocument> drawing = readExtraPart(reader, path);
  if (!drawing) return;
  // Ids hold only within one part: rId1 here is unrelated to rId1 among the sheet's relationships,
  // hence a map made from the drawing's path.
  const std::map<std::string, std::string> targets = relationshipMapOf(reader, path);
  readPictures(reader, part.sheet, drawing->document(), targets);
  readDrawingCharts(reader, part.sheet, drawing->document(), targets);
}

}  // namespace qv::spreadsheet
