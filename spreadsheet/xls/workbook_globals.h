#pragma once

#include "spreadsheet/xls/biff_records.h"
#include "spreadsheet/xls/xls_reader.h"

#include <vector>

namespace qv::spreadsheet {

// Reads the workbook globals substream from the cursor (at the stream's
// start) into the reader: fonts, formats, XFs, palette, shared strings,
// date system, defined names and external sheet references. Returns the
// BOUNDSHEET entries in record order.
std::vector<BoundSheetEntry> readGlobals(XlsReader& reader, BiffCursor& cursor);

}  // namespace qv::spreadsheet
