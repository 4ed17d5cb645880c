/*
 * Keeps styled cells in two places: blocks in row and column order, searched by binary search, and
 * a map for positions that arrive behind the last block entry. A position after the last entry is
 * appended; otherwise a stored entry is updated in place before the map is tried. Map positions
 * lie before the last block entry, and that entry only moves forward, so no position is held in
 * both places and the two sizes can be added.
 */
#include "spreadsheet/model/cell_style_indexes.h"

#include <algorithm>

namespace qv::spreadsheet {

namespace {

constexpr std::size_t kFirstBlock = 16, kLargestBlock = 4096;

bool before(int row, int column, int otherRow, int otherColumn) {
  return row < otherRow || (row == otherRow && column < otherColumn);
}

// The entry at the position in blocks of entries in row and column order,
// or nullptr: the last block whose first entry is not after the position,
// then the entry within it.
template <typename Blocks>
auto findIn(Blocks& blocks, int row, int column) -> decltype(&blocks.front().front()) {
  auto block =
      std::upper_bound(blocks.begin(), blocks.end(), std::pair(row, column), [](const auto& key, const auto& item) {
        return before(key.first, key.second, item.front().row, item.front().column);
      });
  // No block begins at or before the position, which is also the case when there are no blocks.
  if (block == blocks.begin()) return nullptr;
  auto& cells = *std::prev(block);
  auto cell = std::lower_bound(
      cells.begin(), cells.end(), std::pair(row, column),
      [](const auto& item, const auto& key) { return before(item.row, item.column, key.first, key.second); });
  if (cell == cells.end() || cell->row != row || cell->column != column) return nullptr;
  return &*cell;
}

}  // namespace

void CellStyleIndexes::setElsewhere(int row, int column, int style) {
  if (m_size == 0 || before(m_blocks.back().back().row, m_blocks.back().back().column, row, column)) {
    // A block takes entries only up to its reserved capacity, so push_back never moves them.
    // Capacities run 16, 32, 64 and so on up to 4096.
    if (m_blocks.empty() || m_blocks.back().size() == m_blocks.back().capacity()) {
      std::size_t capacity = m_blocks.empty() ? kFirstBlock : std::min(m_blocks.back().capacity() * 2, kLargestBlock);
      m_blocks.emplace_back().reserve(capacity);
    }
    m_blocks.back().push_back(Styled{row, column, style});
    ++m_size;
    return;
  }
  if (Styled* stored = findIn(m_blocks, row, column)) {
    stored->style = style;
    return;
  }
  m_outOfOrder.insert_or_assign(std::pair(row, column), style);
}

std::optional<int> CellStyleIndexes::find(int row, int column) const {
  if (const Styled* stored = findIn(m_blocks, row, column)) return stored->style;
  if (auto found = m_outOfOrder.find(std::pair(row, column)); found != m_outOfOrder.end()) return found->second;
  return std::nullopt;
}

}  // namespace qv::spreadsheet
