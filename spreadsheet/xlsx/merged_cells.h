#pragma once

#include "spreadsheet/model/sheet_records.h"

#include <string>

namespace qv::spreadsheet {

class Worksheet;
class XlsxReader;
struct SheetPart;

// The sheet part's mergeCell elements into its merged ranges, when its
// sheet data was read; each new range's covered cells are cleared.
void readMergedCells(XlsxReader& reader, const SheetPart& part);

// Empties the cells the range covers, except its top-left cell: a cell with
// a format keeps it and loses its content, one without is removed. Visits
// only the stored cells inside the range.
void clearMergedArea(Worksheet& sheet, const MergedRange& range);

}  // namespace qv::spreadsheet
