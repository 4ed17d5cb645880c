#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::spreadsheet {

// Raises "Truncated .xls string data.": string data that ends too soon.
[[noreturn]] void failTruncatedStringData();

// Reads data that runs on from a record into the CONTINUE records after it.
// Every read past the last piece raises "Truncated .xls string data."; a
// string's characters that cross into a new piece start there with a fresh
// option byte, as BIFF8 writes them.
class ContinuedReader {
 public:
  explicit ContinuedReader(std::vector<std::string_view> pieces) : m_pieces(std::move(pieces)) {}

  // Whether every piece has been read.
  bool atEnd() { return !advance(); }

  std::uint8_t readByte();
  std::uint16_t readUInt16();
  std::uint32_t readUInt32();
  void skipBytes(std::size_t count);
  // count characters as UTF-8; one-byte characters are code points 0-255,
  // two-byte ones UTF-16 code units.
  std::string readCharacters(std::size_t count, bool twoByte);
  // ShortXLUnicodeString, XLUnicodeString and the shared-string form
  // XLUnicodeRichExtendedString (whose runs and phonetic data are skipped).
  std::string readShortString();
  std::string readUnicodeString();
  std::string readRichString();

 private:
  // Moves past exhausted and empty pieces; false when none is left.
  bool advance();
  std::size_t leftInPiece() const { return m_pieces[m_piece].size() - m_offset; }

  std::vector<std::string_view> m_pieces;
  std::size_t m_piece = 0;
  std::size_t m_offset = 0;
};

}  // namespace qv::spreadsheet
