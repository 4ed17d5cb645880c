/*
 * Turns the table parts a sheet refers to into ExcelTable records on that sheet. readSheetTables
 * walks the sheet's relationships in order, loads the table parts and hands their XML to tableOf,
 * which takes the range from the ref and then the columns, totals and style. A part that cannot be
 * read or has no ref adds nothing, and the walk goes on to the next one.
 */
#include "spreadsheet/xlsx/tables.h"

#include "spreadsheet/model/worksheet.h"
#include "spreadsheet/xlsx/cell_references.h"
#include "spreadsheet/xlsx/element_values.h"
#include "spreadsheet/xlsx/package_paths.h"
#include "spreadsheet/xlsx/part_reading.h"
#include "spreadsheet/xlsx/relationship_types.h"
#include "spreadsheet/xlsx/xlsx_reader.h"
#include "spreadsheet/xml/xml_queries.h"

#include <algorithm>

namespace qv::spreadsheet {

namespace {

// Matching is exact and case-sensitive. A missing attribute equals none of the names, so it ends
// as none, just as an unknown name does.
TableTotalFunction totalFunctionOf(std::optional<std::string_view> text) {
  if (text == "sum") return TableTotalFunction::sum;
  if (text == "average") return TableTotalFunction::average;
  if (text == "countNums") return TableTotalFunction::countNums;
  if (text == "count") return TableTotalFunction::count;
  if (text == "max") return TableTotalFunction::max;
  if (text == "min") return TableTotalFunction::min;
  if (text == "stdDev") return TableTotalFunction::stdDev;
  if (text == "var") return TableTotalFunction::variance;
  return TableTotalFunction::none;
}

std::optional<ExcelTable> tableOf(pugi::xml_node document) {
  pugi::xml_node table = firstDescendant(document, "table");
  auto ref = attributeValue(table, "ref");
  if (!ref || ref->empty()) return std::nullopt;
  CellRange range = cellRangeOf(*ref);

  // A missing headerRowCount also differs from "0", so a header row is assumed unless the
  // attribute says exactly 0.
  ExcelTable read{
      .start = range.start, .end = range.end, .hasHeaderRow = attributeValue(table, "headerRowCount") != "0"};
  std::vector<pugi::xml_node> columns = descendantElements(table, "tableColumn");
  for (pugi::xml_node column : columns) read.columnNames.push_back(textAttribute(column, "name").value_or(""));
  // The totals rows lie below the range the ref gives.
  int totalsRows = std::max(wholeAttribute(table, "totalsRowCount").value_or(0), 0);
  // Without totals rows the totals stay empty, even when columns name a function. With them,
  // totals[i] belongs to columnNames[i], and the stored end moves up: B2:E12 with one totals row
  // becomes B2:E11.
  if (totalsRows > 0) {
    for (pugi::xml_node column : columns) read.totals.push_back(tableTotalOf(column));
    // A row is -1 or more and the count at most INT_MAX: no overflow.
    read.end.row -= totalsRows;
  }

  pugi::xml_node style = childElement(table, "tableStyleInfo");
  read.name = textAttribute(table, "name").value_or(textAttribute(table, "displayName").value_or(""));
  read.styleName = textAttribute(style, "name");
  read.showFirstColumn = isOne(style, "showFirstColumn");
  read.showLastColumn = isOne(style, "showLastColumn");
  read.showColumnStripes = isOne(style, "showColumnStripes");
  // Unlike the other three flags, row stripes are on by default: a missing style element or a
  // missing attribute counts as on.
  read.showRowStripes = !style || !attributeValue(style, "showRowStripes") || isOne(style, "showRowStripes");
  read.id = wholeAttribute(table, "id");
  return read;
}

}  // namespace

TableTotal tableTotalOf(pugi::xml_node tableColumn) {
  if (auto label = textAttribute(tableColumn, "totalsRowLabel")) return TableTotal{TableTotalFunction::none, label};
  return TableTotal{totalFunctionOf(attributeValue(tableColumn, "totalsRowFunction")), std::nullopt};
}

void readSheetTables(XlsxReader& reader, const SheetPart& part) {
  for (const SheetRelationship& relationship : part.sheet.relationships) {
    if (relationship.type != relationship_types::kTable) continue;
    std::optional<XmlDocument> document = readExtraPart(reader, resolveTarget(part.path, relationship.target));
    if (!document) continue;
    if (auto table = tableOf(document->document())) part.sheet.tables.push_back(std::move(*table));
  }
}

}  // namespace qv::spreadsheet
