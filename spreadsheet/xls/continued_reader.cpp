/*
 * Reads numbers and strings from a list of byte pieces as if they were one run of data. The
 * position is a piece index and an offset, and reads settle it with advance() before touching a
 * byte, so a value may straddle pieces. The string readers take a header, then leave the text to
 * readCharacters, which feeds a TextBuilder one run per piece.
 */
#include "spreadsheet/xls/continued_reader.h"

#include "spreadsheet/cfb/utf16_text.h"
#include "spreadsheet/xls/biff_records.h"

#include <algorithm>

namespace qv::spreadsheet {

namespace {

// Builds UTF-8 from one-byte and two-byte character runs, keeping a high
// surrogate until the unit after it is known, even across runs.
class TextBuilder {
 public:
  // The character count is a lower bound on the UTF-8 length, so the text may still grow past it.
  explicit TextBuilder(std::size_t expected) { m_text.reserve(expected); }

  void addByteCharacters(std::string_view bytes) {
    // A one-byte character cannot complete a surrogate pair, so a waiting high surrogate is
    // settled first.
    flushHigh();
    for (char byte : bytes) {
      // Plain char may be signed; without the cast 0xE9 could be negative and pass the ASCII test.
      auto code = static_cast<unsigned char>(byte);
      if (code < 0x80) {
        m_text.push_back(byte);
      } else {
        appendUtf8(m_text, code);
      }
    }
  }

  void addUnits(std::string_view bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      auto unit =
          static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
      addUnit(unit);
    }
  }

  std::string finish() {
    flushHigh();
    return std::move(m_text);
  }

 private:
  void addUnit(char16_t unit) {
    bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (m_high && low) {
      // For D83D followed by DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      appendUtf8(m_text, 0x10000 + ((char32_t{m_high} - 0xD800) << 10) + (unit - 0xDC00));
      m_high = 0;
      return;
    }
    flushHigh();
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      m_high = unit;
    } else {
      // A low surrogate with no high one before it becomes U+FFFD, as UTF-8 cannot carry it.
      appendUtf8(m_text, low ? char32_t{0xFFFD} : char32_t{unit});
    }
  }

  void flushHigh() {
    if (!m_high) return;
    appendUtf8(m_text, 0xFFFD);
    m_high = 0;
  }

  std::string m_text;
  // Zero means that nothing is waiting; no high surrogate has that value.
  char16_t m_high = 0;
};

}  // namespace

void failTruncatedStringData() { failXls("Truncated .xls string data."); }

bool ContinuedReader::advance() {
  while (m_piece < m_pieces.size() && m_offset >= m_pieces[m_piece].size()) {
    ++m_piece;
    m_offset = 0;
  }
  return m_piece < m_pieces.size();
}

std::uint8_t ContinuedReader::readByte() {
  if (!advance()) failTruncatedStringData();
  return static_cast<std::uint8_t>(m_pieces[m_piece][m_offset++]);
}

std::uint16_t ContinuedReader::readUInt16() {
  // The low byte is read in its own statement, because the operands of | have no fixed order of
  // evaluation.
  std::uint16_t low = readByte();
  return static_cast<std::uint16_t>(low | readByte() << 8);
}

std::uint32_t ContinuedReader::readUInt32() {
  std::uint32_t low = readUInt16();
  return low | static_cast<std::uint32_t>(readUInt16()) << 16;
}

void ContinuedReader::skipBytes(std::size_t count) {
  while (count > 0) {
    if (!advance()) failTruncatedStringData();
    std::size_t step = std::min(count, leftInPiece());
    m_offset += step;
    count -= step;
  }
}

std::string ContinuedReader::readCharacters(std::size_t count, bool twoByte) {
  // An empty string leaves the position alone, so it is valid even at the end of the data.
  if (count == 0) return {};
  TextBuilder text(count);
  // The piece count is no valid index, so it marks that no characters have been read yet and no
  // option byte is due.
  std::size_t remembered = m_pieces.size();
  while (count >= 1) {
    if (!advance()) break;
    if (remembered != m_pieces.size() && m_piece != remembered) {
      // The characters run on into a new piece, which opens with its own
      // option byte.
      twoByte = (static_cast<std::uint8_t>(m_pieces[m_piece][m_offset++]) & 0x01) != 0;
      // The option byte may have been the last of its piece, and leftInPiece() needs a settled
      // position.
      if (!advance()) break;
    }
    remembered = m_piece;
    std::size_t width = twoByte ? 2 : 1;
    std::size_t available = leftInPiece() / width;
    // Reached when two-byte characters have a single byte left in the piece: 1 / 2 is 0.
    if (available == 0) failXls("Malformed .xls string continuation.");
    std::size_t taken = std::min(count, available);
    std::string_view bytes = m_pieces[m_piece].substr(m_offset, taken * width);
    if (twoByte) {
      text.addUnits(bytes);
    } else {
      text.addByteCharacters(bytes);
    }
    m_offset += taken * width;
    count -= taken;
  }
  if (count != 0) failTruncatedStringData();
  return text.finish();
}

std::string ContinuedReader::readShortString() {
  std::uint8_t count = readByte();
  std::uint8_t flags = readByte();
  return readCharacters(count, (flags & 0x01) != 0);
}

std::string ContinuedReader::readUnicodeString() {
  std::uint16_t count = readUInt16();
  std::uint8_t flags = readByte();
  return readCharacters(count, (flags & 0x01) != 0);
}

std::string ContinuedReader::readRichString() {
  std::uint16_t count = readUInt16();
  std::uint8_t flags = readByte();
  // Both sizes come before the characters, while the data they measure follows them. Skipping it
  // puts the position at the next string.
  std::size_t runs = (flags & 0x08) ? readUInt16() : 0;
  std::size_t extended = (flags & 0x04) ? readUInt32() : 0;
  std::string text = readCharacters(count, (flags & 0x01) != 0);
  skipBytes(4 * runs);
  skipBytes(extended);
  return text;
}

}  // namespace qv::spreadsheet
