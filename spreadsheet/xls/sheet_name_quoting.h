#pragma once

#include <string>
#include <string_view>

namespace qv::spreadsheet {

// A sheet name as a formula writes it: bare when it reads as a name (letters,
// digits, "_", "." and ":" after a letter or "_", no part between colons
// that looks like a cell reference or is TRUE or FALSE), otherwise in single
// quotes with inner quotes doubled.
std::string quoteSheetName(std::string_view name);

}  // namespace qv::spreadsheet
