#pragma once

#include "spreadsheet/model/sheet_records.h"
#include "spreadsheet/xlsx/sheet_part.h"

#include <pugixml.hpp>

// Names in table parts are matched as the spreadsheet namespace writes them.
namespace qv::spreadsheet {

class XlsxReader;

// Appends the tables of the sheet's table relationships. A table part that
// is missing or damaged is skipped; a ref whose pieces are not cell
// references fails with NumberFormatError, as for any cell reference.
void readSheetTables(XlsxReader& reader, const SheetPart& part);

// The totals entry of a table column: its label when it has one (and then
// no function), else its function.
TableTotal tableTotalOf(pugi::xml_node tableColumn);

}  // namespace qv::spreadsheet
