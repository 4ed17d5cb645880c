#pragma once

#include "spreadsheet/model/workbook.h"

#include <memory>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// Whether the bytes begin as a spreadsheet file of any kind the engine
// recognises: a ZIP archive, a compound file, or the records of an Excel
// 4.0 or older workbook.
bool looksLikeSpreadsheet(std::string_view bytes);

// The engine's entry for the bytes of a spreadsheet file, whatever its name:
// bytes with the compound file signature are read as an .xls workbook, the
// records of an Excel 4.0 or older workbook are refused as such
// (UnsupportedWorkbookException), anything else is read as an .xlsx
// package (bytes that are no ZIP archive fail there with its one "could
// not be read as a ZIP archive" error).
std::unique_ptr<Workbook> decodeSpreadsheet(std::string bytes);

}  // namespace qv::spreadsheet
