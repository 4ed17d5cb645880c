#pragma once

#include "spreadsheet/model/sheet_records.h"
#include "spreadsheet/xlsx/sheet_part.h"

#include <optional>
#include <pugixml.hpp>
#include <string>

namespace qv::spreadsheet {

class XlsxReader;

// Appends the tables of the sheet's table relationships. A table part that
// is missing or damaged is skipped; a ref whose pieces are not cell
// references fails with NumberFormatError, as for any cell reference.
void readSheetTables(XlsxReader& reader, const SheetPart& part);

// The totals entry of a table column: its label when it has one (and then
// no function), else its function.
TableTotal tableTotalOf(pugi::xml_node tableColumn);

// Appends the pivot tables that have a usable definition.
void readSheetPivotTables(XlsxReader& reader, const SheetPart& part);

// The definition of a parsed pivot table part, or none when it lacks its
// cache source, a row field or a data field.
std::optional<PivotTable> readPivotTable(XlsxReader& reader, const std::string& pivotPath, pugi::xml_node document);

// The cache source of a pivot table: through the pivot part's own
// relationships, else through the workbook's pivotCaches by cache id.
std::optional<PivotCacheSource> findPivotCacheSource(XlsxReader& reader, const std::string& pivotPath,
                                                     std::optional<int> cacheId);

PivotFunction pivotFunctionOf(std::optional<std::string_view> subtotal);

}  // namespace qv::spreadsheet
