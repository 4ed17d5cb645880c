#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::spreadsheet {

// Byte offset of the first malformed UTF-8 sequence (overlong forms,
// surrogates and code points past U+10FFFF included), or none.
std::optional<std::size_t> findInvalidUtf8(std::string_view bytes);

// findInvalidUtf8 over text that arrives in pieces, a sequence possibly
// split between two of them; offsets count from the text's first byte.
class Utf8StreamCheck {
 public:
  void add(std::string_view piece);
  // The text has ended: a sequence left unfinished is malformed.
  void finish();
  // The offset of the first malformed sequence met so far.
  std::optional<std::size_t> firstInvalid() const { return m_invalid; }

 private:
  void check(std::string_view bytes);

  std::string m_unfinished;  // the start of a sequence the last piece cut
  std::size_t m_checked = 0;
  std::optional<std::size_t> m_invalid;
};

// The error validateUtf8 raises for a malformed sequence at the offset.
[[noreturn]] void raiseInvalidUtf8(std::size_t offset, const std::optional<std::string>& part);

// Decoding a part's bytes as UTF-8 with malformed sequences treated as an
// error: throws ExcelFormatException naming the offset and the part.
void validateUtf8(std::string_view bytes, const std::optional<std::string>& part = std::nullopt);

}  // namespace qv::spreadsheet
