/*
 * Decodes the _xHHHH_ escapes of spreadsheet strings into UTF-8 in a single pass from left to
 * right. Decoded output is not looked at again, so "_x005F_x000D_" becomes the literal text
 * "_x000D_" and not a carriage return.
 */
#include "spreadsheet/xlsx/string_escapes.h"

#include <cstdint>
#include <optional>

namespace qv::spreadsheet {

namespace {

constexpr std::size_t kEscapeLength = 7;  // _xHHHH_

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of an escape at the position, or none.
std::optional<std::uint32_t> escapeAt(std::string_view text, std::size_t at) {
  // The length is tested first, which keeps the fixed offsets inside the text, also when a partner
  // is sought just past the last escape.
  if (at + kEscapeLength > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_')
    return std::nullopt;
  std::uint32_t unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    int digit = hexValue(text[i]);
    if (digit < 0) return std::nullopt;
    unit = unit * 16 + static_cast<std::uint32_t>(digit);
  }
  return unit;
}

// Callers pass no lone surrogate: pairs are joined beforehand. Example: 0xE9 takes two bytes, 0xC3
// 0xA9.
void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool isHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string decodeStringEscapes(std::string_view text) {
  std::string out;
  // Enough for the whole result: an escape of seven bytes yields at most three, a pair of fourteen
  // yields four.
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t next = text.find("_x", at);
    if (next == std::string_view::npos) next = text.size();
    out.append(text.substr(at, next - at));
    at = next;
    if (at == text.size()) break;
    std::optional<std::uint32_t> unit = escapeAt(text, at);
    if (unit && isHighSurrogate(*unit)) {
      std::optional<std::uint32_t> low = escapeAt(text, at + kEscapeLength);
      if (low && isLowSurrogate(*low)) {
        // Each half carries ten bits. _xD83D__xDE00_ gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        appendUtf8(out, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
        at += 2 * kEscapeLength;
        continue;
      }
      unit.reset();
    } else if (unit && isLowSurrogate(*unit)) {
      unit.reset();
    }
    if (unit) {
      appendUtf8(out, *unit);
      at += kEscapeLength;
    } else {
      // Passes over the underscore alone, so an escape starting right after is still found:
      // "_x_x0041_" becomes "_xA".
      out += text[at++];
    }
  }
  return out;
}

void decodeStringEscapesInPlace(std::string& text) {
  if (text.find("_x") == std::string::npos) return;
  text = decodeStringEscapes(text);
}

}  // namespace qv::spreadsheet
