#include "spreadsheet/xml/utf8_validation.h"

#include <cstdint>
#include <cstring>

#include "spreadsheet/model/spreadsheet_exception.h"

namespace qv::spreadsheet {

namespace {

// Length of the well-formed sequence starting at the lead byte, 0 when it
// is malformed (per the table of well-formed sequences of Unicode 3.9).
std::size_t sequenceLength(const unsigned char* p, std::size_t left) {
  unsigned char lead = p[0];
  auto continuation = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return i < left && p[i] >= low && p[i] <= high;
  };
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return continuation(1, low, high) && continuation(2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
  }
  return 0;
}

}  // namespace

std::optional<std::size_t> findInvalidUtf8(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    // Eight ASCII bytes at a time: the common case of markup.
    if (i + 8 <= size) {
      std::uint64_t word;
      std::memcpy(&word, data + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    if (data[i] < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = sequenceLength(data + i, size - i);
    if (length == 0) return i;
    i += length;
  }
  return std::nullopt;
}

void validateUtf8(std::string_view bytes, const std::optional<std::string>& part) {
  if (auto offset = findInvalidUtf8(bytes)) {
    throw ExcelFormatException(
        "The data is not valid UTF-8: malformed byte sequence at offset " + std::to_string(*offset) + ".", part);
  }
}

}  // namespace qv::spreadsheet
