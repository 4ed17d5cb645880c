#include "spreadsheet/xml/utf8_validation.h"

#include <algorithm>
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

// How long a sequence the byte begins: 1 for ASCII and for bytes that
// begin no sequence (those are malformed whatever follows).
std::size_t declaredLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// Where the sequence that runs past the end of the bytes begins, or their
// size when none does.
std::size_t unfinishedTail(std::string_view bytes) {
  const std::size_t size = bytes.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    auto byte = static_cast<unsigned char>(bytes[size - back]);
    if (byte < 0x80) break;
    if (byte >= 0xC0) return declaredLength(byte) > back ? size - back : size;
  }
  return size;
}

}  // namespace

void Utf8StreamCheck::add(std::string_view piece) {
  if (m_invalid) return;
  if (!m_unfinished.empty()) {
    std::size_t wanted = declaredLength(static_cast<unsigned char>(m_unfinished[0])) - m_unfinished.size();
    std::size_t taken = std::min(wanted, piece.size());
    m_unfinished.append(piece.substr(0, taken));
    piece.remove_prefix(taken);
    if (taken < wanted) return;
    check(m_unfinished);
    m_unfinished.clear();
    if (m_invalid) return;
  }
  std::size_t tail = unfinishedTail(piece);
  check(piece.substr(0, tail));
  if (!m_invalid) m_unfinished.assign(piece.substr(tail));
}

void Utf8StreamCheck::finish() {
  if (!m_invalid && !m_unfinished.empty()) m_invalid = m_checked;
  m_unfinished.clear();
}

void Utf8StreamCheck::check(std::string_view bytes) {
  if (auto offset = findInvalidUtf8(bytes)) m_invalid = m_checked + *offset;
  m_checked += bytes.size();
}

std::optional<std::size_t> findInvalidUtf8(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    // Sixty-four ASCII bytes at a time, in a loop of their own, then eight:
    // the common case of markup.
    for (; i + 64 <= size; i += 64) {
      std::uint64_t words[8];
      std::memcpy(words, data + i, 64);
      const std::uint64_t any =
          (words[0] | words[1]) | (words[2] | words[3]) | (words[4] | words[5]) | (words[6] | words[7]);
      if ((any & 0x8080808080808080ull) != 0) break;
    }
    if (i == size) break;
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

void raiseInvalidUtf8(std::size_t offset, const std::optional<std::string>& part) {
  throw ExcelFormatException(
      "The data is not valid UTF-8: malformed byte sequence at offset " + std::to_string(offset) + ".", part);
}

void validateUtf8(std::string_view bytes, const std::optional<std::string>& part) {
  if (auto offset = findInvalidUtf8(bytes)) raiseInvalidUtf8(*offset, part);
}

}  // namespace qv::spreadsheet
