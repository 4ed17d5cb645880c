#pragma once

#include "spreadsheet/model/workbook.h"

#include <memory>

namespace qv::spreadsheet {

// The workbook of a blank .xlsx package made in memory and read through
// the .xlsx path: its styles, built-in number formats, theme colours and
// empty shared strings, and one read, empty sheet "Sheet1" whose outline
// switches are all on. An .xls read fills it.
std::unique_ptr<Workbook> newBlankWorkbook();

}  // namespace qv::spreadsheet
