#pragma once

#include <string>
#include <string_view>

namespace qv::importing {

// The text of a picked file by its name: a name ending in .xlsx or .xlsm
// (any letter case) is read as a workbook (workbookToCsv, so an .xls
// workbook under such a name reads too), anything else as UTF-8 text.
// Throws ImportFileError for a workbook that does not open or has no data.
std::string importFileText(std::string_view fileName, std::string bytes);

// The bytes as UTF-8, every ill-formed sequence replaced by U+FFFD; never
// fails. A byte-order mark stays.
std::string decodeUtf8Leniently(std::string_view bytes);

}  // namespace qv::importing
