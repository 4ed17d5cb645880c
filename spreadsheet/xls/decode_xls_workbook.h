#pragma once

#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xls/xls_reader.h"

#include <memory>
#include <string_view>

namespace qv::spreadsheet {

// The bytes of an .xls file (a compound file holding a BIFF8 Workbook
// stream) as a complete workbook: every sheet read, built on a blank .xlsx
// package so that the rest of the engine cannot tell it from an .xlsx one.
// Throws ExcelArchiveException when the container has no Workbook stream
// and ExcelFormatException for a damaged container or damaged records.
std::unique_ptr<Workbook> decodeXlsWorkbook(std::string_view bytes);

// Reads the globals and every worksheet of the reader's stream into its
// workbook, in place of the blank package's sheet.
void readXlsSheets(XlsReader& reader);

}  // namespace qv::spreadsheet
