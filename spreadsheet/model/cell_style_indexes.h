#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace qv::spreadsheet {

// The style index of each styled cell of one sheet, by position. Cells read
// in file order come in row and column order: they are appended to blocks
// of 12-byte entries, and a lookup is two binary searches. The rare cell
// that comes after a later one is kept apart.
class CellStyleIndexes {
 public:
  // Sets or replaces the style of the cell at (row, column). Inline for
  // the usual cell, after the last one and into a block with room.
  void set(int row, int column, int style) {
    if (m_size != 0) {
      std::vector<Styled>& block = m_blocks.back();
      const Styled& last = block.back();
      if (block.size() != block.capacity() && (last.row < row || (last.row == row && last.column < column))) {
        block.push_back(Styled{row, column, style});
        ++m_size;
        return;
      }
    }
    setElsewhere(row, column, style);
  }
  std::optional<int> find(int row, int column) const;
  std::size_t size() const { return m_size + m_outOfOrder.size(); }

 private:
  struct Styled {
    int row;
    int column;
    int style;
  };
  void setElsewhere(int row, int column, int style);
  // Each block twice as large as the one before up to a bound, filled
  // before the next is begun: a growing sheet never copies its entries, a
  // small one stays small.
  std::vector<std::vector<Styled>> m_blocks;
  std::size_t m_size = 0;
  std::map<std::pair<int, int>, int> m_outOfOrder;
};

}  // namespace qv::spreadsheet
