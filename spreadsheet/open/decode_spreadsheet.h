#pragma once

#include "spreadsheet/model/workbook.h"

#include <memory>
#include <string>

namespace qv::spreadsheet {

// The engine's entry for the bytes of a spreadsheet file, whatever its name:
// bytes with the compound file signature are read as an .xls workbook,
// anything else as an .xlsx package (bytes that are no ZIP archive fail
// there with its one "could not be read as a ZIP archive" error).
std::unique_ptr<Workbook> decodeSpreadsheet(std::string bytes);

}  // namespace qv::spreadsheet
