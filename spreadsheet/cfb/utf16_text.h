#pragma once

#include <string>
#include <string_view>

namespace qv::spreadsheet {

// UTF-16 code units as UTF-8; a surrogate pair makes one character and a
// lone surrogate becomes U+FFFD, so the result is always valid UTF-8.
std::string utf16ToUtf8(std::u16string_view units);

// Appends one character (a code point below 0x110000, not a surrogate).
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace qv::spreadsheet
