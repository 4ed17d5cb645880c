#pragma once

#include <string>

namespace qv::importing {

// The first worksheet that holds any cell text, as CSV text: row n of the
// sheet is line n, up to the last row with text; every row is as wide as
// the widest row's last cell with text. Throws ImportFileError when the
// bytes do not open as a workbook or no sheet holds text.
std::string workbookToCsv(std::string bytes);

}  // namespace qv::importing
