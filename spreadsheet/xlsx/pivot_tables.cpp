/*
 * Builds a PivotTable record for the pivot table parts that a sheet's relationships point to and
 * appends it to the sheet. Control runs from the sheet's relationships to the parsed part, then to
 * the pivot cache that tells which cells the pivot summarises, and last to the pivot's own fields.
 * The cache is looked up before the fields, because a pivot without a source range is of no use.
 * An empty optional from any required step drops that pivot alone, and the loop goes on with the
 * next relationship.
 */
#include "spreadsheet/xlsx/pivot_tables.h"

#include "spreadsheet/model/worksheet.h"
#include "spreadsheet/xlsx/cell_references.h"
#include "spreadsheet/xlsx/element_values.h"
#include "spreadsheet/xlsx/package_paths.h"
#include "spreadsheet/xlsx/part_reading.h"
#include "spreadsheet/xlsx/relationship_types.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"

namespace qv::spreadsheet {

namespace {

pugi::xml_node localChild(pugi::xml_node element, std::string_view name) {
  return childElement(element, name, NameMatch::Local);
}

std::optional<int> localWhole(pugi::xml_node element, std::string_view name) {
  return wholeAttribute(element, name, NameMatch::Local);
}

// The x of each field child that reads as a whole number of 0 or more.
std::vector<int> sourceFieldIndexes(pugi::xml_node element) {
  std::vector<int> indexes;
  // Document order is kept, as readPivotTable treats the first index as the leading field: x
  // values 3, -2, 0 give {3, 0}.
  for (pugi::xml_node field : childElements(element, "field", NameMatch::Local))
    if (auto x = localWhole(field, "x"); x && *x >= 0) indexes.push_back(*x);
  return indexes;
}

// The target is resolved against the pivot part, not against its rels part. The result is a string
// of its own, since the parsed rels end with this call.
std::optional<std::string> pivotCachePathFromRels(XlsxReader& reader, const std::string& pivotPath) {
  std::optional<XmlDocument> rels = readExtraPart(reader, relsPartName(pivotPath));
  if (!rels) return std::nullopt;
  for (pugi::xml_node relationship : descendantElements(rels->document(), "Relationship", NameMatch::Local)) {
    // A relationship without a Type compares unequal here and is passed over too; one of the right
    // type without a Target lets the search go on.
    if (attributeValue(relationship, "Type") != relationship_types::kPivotCacheDefinition) continue;
    if (auto target = attributeValue(relationship, "Target")) return resolveTarget(pivotPath, *target);
  }
  return std::nullopt;
}

// Takes two hops: the cache id selects a pivotCache element in the workbook, whose relationship id
// then selects the target in the workbook's rels.
std::optional<std::string> pivotCachePathFromWorkbook(XlsxReader& reader, int cacheId) {
  XmlDocument* workbook = reader.findPart("xl/workbook.xml");
  XmlDocument* rels = reader.findPart("xl/_rels/workbook.xml.rels");
  if (!workbook || !rels) return std::nullopt;
  std::optional<std::string_view> id;
  for (pugi::xml_node cache : descendantElements(workbook->document(), "pivotCache")) {
    if (wholeAttribute(cache, "cacheId") != cacheId) continue;
    id = attributeValue(cache, "r:id");
    // "r" is only the customary prefix of the relationships namespace; a workbook may bind
    // another, so any prefix on "id" is accepted next.
    if (!id) id = attributeValue(cache, "id", NameMatch::Local);
    // The first cache with the wanted id decides, even when it carries no relationship id; the
    // lookup then ends with none.
    break;
  }
  if (!id) return std::nullopt;
  for (pugi::xml_node relationship : descendantElements(rels->document(), "Relationship")) {
    if (attributeValue(relationship, "Id") != *id) continue;
    if (auto target = attributeValue(relationship, "Target")) return resolveTarget("xl/workbook.xml", *target);
  }
  return std::nullopt;
}

}  // namespace

// An absent subtotal equals none of the names and so means sum, as does an unlisted one such as
// "stdDev". The comparison is case-sensitive.
PivotFunction pivotFunctionOf(std::optional<std::string_view> subtotal) {
  if (subtotal == "count") return PivotFunction::count;
  if (subtotal == "average") return PivotFunction::average;
  if (subtotal == "max") return PivotFunction::max;
  if (subtotal == "min") return PivotFunction::min;
  if (subtotal == "product") return PivotFunction::product;
  if (subtotal == "countNums") return PivotFunction::countNumbers;
  return PivotFunction::sum;
}

std::optional<PivotCacheSource> findPivotCacheSource(XlsxReader& reader, const std::string& pivotPath,
                                                     std::optional<int> cacheId) {
  std::optional<std::string> path = pivotCachePathFromRels(reader, pivotPath);
  // The workbook is asked only when the pivot's own relationships give no path. A path that was
  // found but leads to no readable part is not retried this way.
  if (!path && cacheId) path = pivotCachePathFromWorkbook(reader, *cacheId);
  if (!path) return std::nullopt;
  std::optional<XmlDocument> cache = readExtraPart(reader, *path);
  if (!cache) return std::nullopt;
  // Caches fed by something other than a worksheet, such as an external connection, have no such
  // element and end here.
  pugi::xml_node source = firstDescendant(cache->document(), "worksheetSource", NameMatch::Local);
  if (!source) return std::nullopt;
  std::optional<CellRange> range = tryParseCellRange(attributeValue(source, "ref", NameMatch::Local));
  if (!range) return std::nullopt;
  // The sheet name is passed on as read, so it may be absent while the range is present.
  return PivotCacheSource{range->start, range->end, textAttribute(source, "sheet", NameMatch::Local)};
}

// The cache source, row fields and data fields are required and checked first; name, column field,
// page fields and location are optional and leave the pivot usable when absent. The node is a
// handle into the caller's document, which must outlive the call.
std::optional<PivotTable> readPivotTable(XlsxReader& reader, const std::string& pivotPath, pugi::xml_node document) {
  pugi::xml_node definition = firstDescendant(document, "pivotTableDefinition", NameMatch::Local);
  if (!definition) return std::nullopt;
  std::optional<PivotCacheSource> source = findPivotCacheSource(reader, pivotPath, localWhole(definition, "cacheId"));
  if (!source) return std::nullopt;
  // Negative field indexes (-2 is the values field) are no source fields.
  std::vector<int> rowFields = sourceFieldIndexes(localChild(definition, "rowFields"));
  // Besides refusing the pivot, this keeps front() and begin() + 1 below valid. A pivot whose only
  // row field is -2 ends here as well.
  if (rowFields.empty()) return std::nullopt;

  std::vector<PivotDataField> dataFields;
  for (pugi::xml_node field : childElements(localChild(definition, "dataFields"), "dataField", NameMatch::Local)) {
    auto fieldIndex = localWhole(field, "fld");
    if (!fieldIndex) continue;
    dataFields.push_back(PivotDataField{*fieldIndex,
                                        pivotFunctionOf(attributeValue(field, "subtotal", NameMatch::Local)),
                                        textAttribute(field, "name", NameMatch::Local)});
  }
  if (dataFields.empty()) return std::nullopt;

  // Row fields {3, 0, 2} become first field 3 and others {0, 2}.
  PivotTable pivot{.name = textAttribute(definition, "name", NameMatch::Local).value_or("PivotTable"),
                   .cacheSource = std::move(*source),
                   .firstRowField = rowFields.front(),
                   .otherRowFields = std::vector<int>(rowFields.begin() + 1, rowFields.end()),
                   .dataFields = std::move(dataFields)};
  std::vector<int> columnFields = sourceFieldIndexes(localChild(definition, "colFields"));
  // Only the first source field among the columns is kept: indexes -2, 4 give 4, and -2 alone
  // leaves columnField unset.
  if (!columnFields.empty()) pivot.columnField = columnFields.front();
  for (pugi::xml_node page : childElements(localChild(definition, "pageFields"), "pageField", NameMatch::Local))
    if (auto field = localWhole(page, "fld"); field && *field >= 0) pivot.pageFields.push_back(*field);
  std::optional<CellRange> location =
      tryParseCellRange(attributeValue(localChild(definition, "location"), "ref", NameMatch::Local));
  // Only the top left corner is recorded: "A3:D20" gives A3.
  if (location) pivot.location = location->start;
  return pivot;
}

void readSheetPivotTables(XlsxReader& reader, const SheetPart& part) {
  for (const SheetRelationship& relationship : part.sheet.relationships) {
    if (relationship.type != relationship_types::kPivotTable) continue;
    // Targets are relative to the sheet's part. The resolved path also serves readPivotTable,
    // which needs it to find the pivot's own relationships.
    const std::string path = resolveTarget(part.path, relationship.target);
    std::optional<XmlDocument> document = readExtraPart(reader, path);
    if (!document) continue;
    if (auto pivot = readPivotTable(reader, path, document->document()))
      part.sheet.pivotTables.push_back(std::move(*pivot));
  }
}

}  // namespace qv::spreadsheet
