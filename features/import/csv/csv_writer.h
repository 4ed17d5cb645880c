#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::importing {

// The header and each row as a line of quoted fields joined by commas, every
// line ending in LF; no byte-order mark. Rows may differ in length.
std::string writeCsv(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows);

// The field in double quotes, inner quotes doubled, when it holds a double
// quote, a comma, LF or CR; otherwise unchanged (spaces and empty included).
std::string quoteCsvField(std::string_view field);

}  // namespace qv::importing
