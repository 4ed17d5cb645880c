#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::importing {

// Small UTF-8 helpers for CSV text. Bytes that are not well-formed UTF-8
// count as one character each and are never whitespace.

// The code point at position i and its length in bytes.
struct CodePoint {
  char32_t value;
  std::size_t length;
};
CodePoint codePointAt(std::string_view text, std::size_t i);

// Unicode White_Space, and U+FEFF, which trimming also removes.
bool isTrimmedSpace(char32_t c);

// Leading and trailing isTrimmedSpace characters removed.
std::string_view trimSpace(std::string_view text);

// Lower case for the letters of the Latin, Greek and Cyrillic blocks that
// have a one-to-one lower-case form; other characters stay.
char32_t toLowerCase(char32_t c);

void appendUtf8(std::string& out, char32_t c);

}  // namespace qv::importing
