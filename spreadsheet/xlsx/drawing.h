#pragma once

#include "spreadsheet/xlsx/sheet_part.h"

namespace qv::spreadsheet {

class XlsxReader;

// The pictures, then the charts, of the sheet's first drawing. A missing or
// damaged drawing, chart or picture adds nothing; a ZIP entry that cannot be
// decompressed fails as the package does.
void readSheetDrawing(XlsxReader& reader, const SheetPart& part);

}  // namespace qv::spreadsheet
