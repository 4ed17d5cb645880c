#pragma once

#include "spreadsheet/model/worksheet.h"
#include "spreadsheet/xls/xls_reader.h"

#include <cstdint>

namespace qv::spreadsheet {

// Reads the sheet substream at the offset into the worksheet: cells with
// their contents and formats, row heights, column widths, hidden rows and
// columns, and merged ranges. Formulas referring to a shared or array
// formula are finished when the substream ends. An offset outside the
// stream fails; one that does not point at a BOF record leaves the sheet
// empty.
void readSheet(XlsReader& reader, Worksheet& sheet, std::uint32_t streamOffset);

}  // namespace qv::spreadsheet
