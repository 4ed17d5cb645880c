#pragma once

#include "spreadsheet/xlsx/sheet_part.h"

namespace qv::spreadsheet {

class XlsxReader;

// The sheet's comments by cell reference as written; the later of two for
// one reference replaces the earlier. A missing or damaged comments part
// adds nothing. Names in the part are matched as the spreadsheet namespace
// writes them.
void readSheetComments(XlsxReader& reader, const SheetPart& part);

}  // namespace qv::spreadsheet
