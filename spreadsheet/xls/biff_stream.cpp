/*
 * Serves reads from a stream whose bytes lie in several pieces. The inline reads in the header try
 * the piece read last; the functions here find another piece, or copy bytes that cross a border.
 * The mutable members change even in const reads, so concurrent reads of one object need outside
 * locking.
 */
#include "spreadsheet/xls/biff_stream.h"

#include <algorithm>

namespace qv::spreadsheet {

BiffPieces::BiffPieces(std::vector<std::string_view> pieces) : m_pieces(std::move(pieces)) {
  for (std::string_view piece : m_pieces) {
    m_starts.push_back(m_size);
    m_size += piece.size();
  }
}

std::size_t BiffPieces::pieceAt(std::size_t offset) const {
  auto holds = [&](std::size_t piece) {
    return piece < m_pieces.size() && m_starts[piece] <= offset && offset - m_starts[piece] < m_pieces[piece].size();
  };
  // Forward reads mostly enter the next piece, so it is tried before the binary search. Empty
  // pieces hold no offset: with starts 0, 0, 3, 3, 6, offset 3 finds the last piece starting at 3,
  // the one with bytes.
  if (holds(m_last + 1))
    ++m_last;
  else if (!holds(m_last))
    m_last =
        static_cast<std::size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), offset) - m_starts.begin()) - 1;
  m_read = m_pieces[m_last];
  m_readStart = m_starts[m_last];
  return m_last;
}

std::uint8_t BiffPieces::byteAt(std::size_t offset) const {
  if (!m_whole.empty()) return static_cast<std::uint8_t>(m_whole[offset]);
  const std::size_t piece = pieceAt(offset);
  return static_cast<std::uint8_t>(m_pieces[piece][offset - m_starts[piece]]);
}

std::string_view BiffPieces::bytesElsewhere(std::size_t offset, std::size_t length) const {
  if (!m_whole.empty()) return std::string_view(m_whole).substr(offset, length);
  // An empty read may begin at the very end, where no piece holds the offset.
  if (length == 0) return {};
  const std::size_t piece = pieceAt(offset);
  const std::size_t within = offset - m_starts[piece];
  if (m_pieces[piece].size() - within >= length) return m_pieces[piece].substr(within, length);
  return joined(offset, length);
}

std::string_view BiffPieces::joined(std::size_t offset, std::size_t length) const {
  // In a stream of 30 bytes, copies of 14 and 10 fit; another 10 would make 34, so the whole is
  // joined. Earlier copies stay in m_joined, as views of them may be in use.
  if (m_joinedSize + length > m_size) {
    m_whole.reserve(m_size);
    for (std::string_view piece : m_pieces) m_whole.append(piece);
    m_read = m_whole;
    m_readStart = 0;
    return std::string_view(m_whole).substr(offset, length);
  }
  std::string& copy = m_joined.emplace_back();
  copy.reserve(length);
  // Only the first piece is entered partway; later ones are taken from their start.
  for (std::size_t piece = pieceAt(offset); copy.size() < length; ++piece) {
    const std::size_t within = copy.empty() ? offset - m_starts[piece] : 0;
    copy.append(m_pieces[piece].substr(within, length - copy.size()));
  }
  m_joinedSize += length;
  return copy;
}

}  // namespace qv::spreadsheet
