#include "spreadsheet/xlsx/plain_shared_string.h"

#include <cstdint>
#include <cstring>

namespace qv::spreadsheet {

namespace {

// The first size bytes at p as a word, the rest zero: equal words are
// equal bytes, whichever the byte order.
std::uint64_t wordAt(const char* p, std::size_t size) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, size);
  return word;
}

template <std::size_t N>
bool holds(const char* p, const char (&literal)[N]) {
  static_assert(N - 1 <= sizeof(std::uint64_t));
  return wordAt(p, N - 1) == wordAt(literal, N - 1);
}

// The library's searches: item texts run to tens of bytes, where its wide
// loads beat a loop over the characters.
bool holdsByte(const char* from, const char* to, char c) {
  return std::memchr(from, c, static_cast<std::size_t>(to - from)) != nullptr;
}

}  // namespace

bool readPlainSharedString(std::string_view text, PlainSharedString& item) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  // The shortest item: "<si><t></t></si>".
  if (text.size() < 16 || !holds(begin, "<si><t")) return false;
  const char* at = begin + 6;
  if (holds(at, " xml:spa") && end - at >= 22 && holds(at + 8, "ce=\"pres") && holds(at + 16, "erve\"")) at += 21;
  if (*at != '>') return false;
  const char* const textAt = at + 1;
  const auto* const textEnd =
      static_cast<const char*>(std::memchr(textAt, '<', static_cast<std::size_t>(end - textAt)));
  if (!textEnd || end - textEnd < 9 || !holds(textEnd, "</t></si") || textEnd[8] != '>' ||
      holdsByte(textAt, textEnd, '&'))
    return false;
  item.underscore = holdsByte(textAt, textEnd, '_');
  item.text = std::string_view(textAt, static_cast<std::size_t>(textEnd - textAt));
  item.length = static_cast<std::size_t>(textEnd + 9 - begin);
  return true;
}

}  // namespace qv::spreadsheet
