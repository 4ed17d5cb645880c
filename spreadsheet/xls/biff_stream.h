#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace qv::spreadsheet {

// A Workbook stream that lies in several pieces of the file (its sectors
// in more than one run), read in place: bytes within one piece are a view
// of it, and bytes that cross into the next piece (a record cut by the
// end of a run) are copied together once and kept as long as the pieces,
// so that every record stays a view for as long as a read holds it. Once
// such copies would pass the stream's size (a stream read more than
// once), the stream is copied together whole, as a stream in one piece.
class BiffPieces {
 public:
  explicit BiffPieces(std::vector<std::string_view> pieces);
  BiffPieces(const BiffPieces&) = delete;
  BiffPieces& operator=(const BiffPieces&) = delete;

  std::size_t size() const { return m_size; }
  // The bytes [offset, offset + length), which lie within the size.
  // Inline for bytes within the piece read last, as most are.
  std::string_view bytes(std::size_t offset, std::size_t length) const {
    const std::size_t within = offset - m_readStart;
    if (offset >= m_readStart && within + length <= m_read.size()) [[likely]]
      return m_read.substr(within, length);
    return bytesElsewhere(offset, length);
  }
  std::uint16_t u16At(std::size_t offset) const {
    const std::size_t within = offset - m_readStart;
    if (offset >= m_readStart && within + 2 <= m_read.size()) [[likely]]
      return static_cast<std::uint16_t>(static_cast<std::uint8_t>(m_read[within]) |
                                        static_cast<std::uint8_t>(m_read[within + 1]) << 8);
    return static_cast<std::uint16_t>(byteAt(offset) | byteAt(offset + 1) << 8);
  }
  std::uint8_t byteAt(std::size_t offset) const;

 private:
  // The piece that holds the offset, which lies within the size; it
  // becomes the piece read last.
  std::size_t pieceAt(std::size_t offset) const;
  std::string_view bytesElsewhere(std::size_t offset, std::size_t length) const;
  std::string_view joined(std::size_t offset, std::size_t length) const;

  std::vector<std::string_view> m_pieces;
  // Where each piece begins in the stream.
  std::vector<std::size_t> m_starts;
  std::size_t m_size = 0;
  // The piece the last read began in (the whole stream once joined) and
  // where it begins: reads go forward, mostly in it.
  mutable std::size_t m_last = 0;
  mutable std::string_view m_read;
  mutable std::size_t m_readStart = 0;
  // A deque: a copy stays in place while later ones are added.
  mutable std::deque<std::string> m_joined;
  mutable std::size_t m_joinedSize = 0;
  mutable std::string m_whole;
};

// The Workbook stream's bytes as a read takes them: one view of a stream
// in one piece, or the pieces of one that lies in several.
class BiffStream {
 public:
  BiffStream(std::string_view whole) : m_whole(whole) {}
  BiffStream(const std::string& whole) : m_whole(whole) {}
  explicit BiffStream(const BiffPieces& pieces) : m_pieces(&pieces) {}

  std::size_t size() const { return m_pieces ? m_pieces->size() : m_whole.size(); }
  // The bytes [offset, offset + length), which lie within the size.
  std::string_view bytes(std::size_t offset, std::size_t length) const {
    return m_pieces ? m_pieces->bytes(offset, length) : std::string_view(m_whole.data() + offset, length);
  }
  std::uint16_t u16At(std::size_t offset) const {
    if (m_pieces) return m_pieces->u16At(offset);
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(m_whole[offset]) |
                                      static_cast<std::uint8_t>(m_whole[offset + 1]) << 8);
  }

 private:
  std::string_view m_whole;
  const BiffPieces* m_pieces = nullptr;
};

}  // namespace qv::spreadsheet
