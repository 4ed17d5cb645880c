#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::importing {

// The largest file an import reads, far above what its most rows (200
// players, 100 teams or a season's games) take in any format; the
// ImportFileError tooLarge names it.
inline constexpr std::size_t kImportFileLimitBytes = 10 * 1024 * 1024;

// The text of a picked file by its content, whatever its name: bytes that
// begin as a ZIP archive (.xlsx, .xlsm) or a compound file (.xls) are read
// as a workbook (workbookToCsv), other bytes holding a NUL are refused as
// not plain text, and the rest is read as UTF-8 text. Throws ImportFileError
// for a workbook that does not open or has no data, and for binary bytes.
std::string importFileText(std::string bytes);

// The bytes as UTF-8, every ill-formed sequence replaced by U+FFFD; never
// fails. A byte-order mark stays.
std::string decodeUtf8Leniently(std::string_view bytes);

}  // namespace qv::importing
