#include "spreadsheet/xlsx/plain_shared_string.h"

#include <cstdint>
#include <cstring>

namespace qv::spreadsheet {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;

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

// The high bit of each byte of the word that is c: the bit trick that
// finds a zero byte, over the word with c's bytes cleared. Bits above the
// first are not exact, which only the first found is asked for.
std::uint64_t bytesOf(std::uint64_t word, char c) {
  const std::uint64_t cleared = word ^ (kOnes * static_cast<unsigned char>(c));
  return (cleared - kOnes) & ~cleared & (kOnes << 7);
}

// Where the text from p first holds a '<' or a '&', or end: eight bytes at a
// time past those that hold neither, as item texts run to tens of bytes.
// Notes whether the bytes before it hold an underscore.
const char* plainTextEnd(const char* p, const char* end, bool& underscore) {
  for (; end - p >= 8; p += 8) {
    const std::uint64_t word = wordAt(p, 8);
    if (bytesOf(word, '<') | bytesOf(word, '&')) break;
    underscore |= bytesOf(word, '_') != 0;
  }
  for (; p < end; ++p) {
    if (*p == '<' || *p == '&') return p;
    underscore |= *p == '_';
  }
  return end;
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
  item.underscore = false;
  const char* const textEnd = plainTextEnd(textAt, end, item.underscore);
  if (end - textEnd < 9 || !holds(textEnd, "</t></si") || textEnd[8] != '>') return false;
  item.text = std::string_view(textAt, static_cast<std::size_t>(textEnd - textAt));
  item.length = static_cast<std::size_t>(textEnd + 9 - begin);
  return true;
}

}  // namespace qv::spreadsheet
