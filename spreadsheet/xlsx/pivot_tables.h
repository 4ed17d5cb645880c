#pragma once

#include "spreadsheet/model/sheet_records.h"
#include "spreadsheet/xlsx/sheet_part.h"

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

// Names in pivot table and pivot cache parts and their relationships are
// matched on their local part, whatever the prefix.
namespace qv::spreadsheet {

class XlsxReader;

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
