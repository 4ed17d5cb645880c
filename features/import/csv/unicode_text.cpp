/*
 * Decodes, trims, lower-cases and encodes UTF-8 text one code point at a time. Trimming walks the
 * text by the lengths that decoding returns, and these are at least 1 even for malformed bytes, so
 * the walk always moves on. Nothing here keeps state between calls.
 */
#include "features/import/csv/unicode_text.h"

namespace qv::importing {

CodePoint codePointAt(std::string_view text, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  // Length 0 means a continuation byte in the lead position. Malformed input consumes one byte
  // only, so decoding tries again at the very next one.
  if (length == 0 || lead > 0xF4 || i + length > text.size()) return {0xFFFD, 1};
  // Keeps the payload bits of the lead byte: mask 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. E2 82 AC gives 2, then 0x82, then 0x20AC.
  char32_t value = lead & (0x3F >> (length - 1));
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return {0xFFFD, 1};
    value = (value << 6) | (byte(k) & 0x3F);
  }
  // Smallest value allowed for each length, indexed by length. It rejects overlong forms such as
  // C0 80, which would decode to 0.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {0xFFFD, 1};
  return {value, length};
}

bool isTrimmedSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 ||
         c == 0xFEFF;
}

std::string_view trimSpace(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    CodePoint c = codePointAt(text, begin);
    if (!isTrimmedSpace(c.value)) break;
    begin += c.length;
  }
  // An ASCII byte is a character of its own wherever it stands, so trailing
  // ASCII spaces come off from the back; a text that ends otherwise in other
  // bytes is read forwards.
  std::size_t end = text.size();
  while (end > begin && static_cast<unsigned char>(text[end - 1]) < 0x80) {
    if (!isTrimmedSpace(static_cast<unsigned char>(text[end - 1]))) return text.substr(begin, end - begin);
    --end;
  }
  // The forward pass sets end after each character that is not a space, so it finishes behind the
  // last one. For a, U+00A0 and a space, the result is a.
  end = begin;
  for (std::size_t i = begin; i < text.size();) {
    CodePoint c = codePointAt(text, i);
    i += c.length;
    if (!isTrimmedSpace(c.value)) end = i;
  }
  return text.substr(begin, end - begin);
}

char32_t toLowerCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;  // Latin-1
  // Must come before the pair rule below, which would turn 0x130 into 0x131.
  if (c == 0x130) return 'i';
  if (c >= 0x100 && c <= 0x137) return c | 1;  // Latin Extended-A pairs
  // In these ranges the capitals are odd, so 0x139 becomes 0x13A and even values stay.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  if (c == 0x178) return 0xFF;
  if (c == 0x386) return 0x3AC;  // Greek
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Cyrillic
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  return c;
}

// The limits match kSmallest, so a value takes its shortest form: 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace qv::importing
