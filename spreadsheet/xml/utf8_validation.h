#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// Byte offset of the first malformed UTF-8 sequence (overlong forms,
// surrogates and code points past U+10FFFF included), or none.
std::optional<std::size_t> findInvalidUtf8(std::string_view bytes);

// Decoding a part's bytes as UTF-8 with malformed sequences treated as an
// error: throws ExcelFormatException naming the offset and the part.
void validateUtf8(std::string_view bytes, const std::optional<std::string>& part = std::nullopt);

}  // namespace qv::spreadsheet
