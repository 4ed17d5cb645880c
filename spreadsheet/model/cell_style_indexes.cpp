#include "spreadsheet/model/cell_style_indexes.h"

#include <algorithm>

namespace qv::spreadsheet {

namespace {

template <typename Items, typename Key>
auto lowerBound(Items& items, int key, Key keyOf) {
  return std::lower_bound(items.begin(), items.end(), key,
                          [&](const auto& item, int value) { return keyOf(item) < value; });
}

}  // namespace

void CellStyleIndexes::set(int row, int column, int style) {
  auto rowIndexOf = [](const Row& item) { return item.index; };
  Row* target;
  if (m_rows.empty() || m_rows.back().index < row) {
    target = &m_rows.emplace_back(Row{row, {}});
  } else if (m_rows.back().index == row) {
    target = &m_rows.back();
  } else {
    auto rowIt = lowerBound(m_rows, row, rowIndexOf);
    if (rowIt->index != row) rowIt = m_rows.insert(rowIt, Row{row, {}});
    target = &*rowIt;
  }

  std::vector<Styled>& cells = target->cells;
  if (cells.empty() || cells.back().column < column) {
    cells.push_back(Styled{column, style});
    return;
  }
  auto cellIt = lowerBound(cells, column, [](const Styled& item) { return item.column; });
  if (cellIt->column == column)
    cellIt->style = style;
  else
    cells.insert(cellIt, Styled{column, style});
}

std::optional<int> CellStyleIndexes::find(int row, int column) const {
  auto rowIt = lowerBound(m_rows, row, [](const Row& item) { return item.index; });
  if (rowIt == m_rows.end() || rowIt->index != row) return std::nullopt;
  auto cellIt = lowerBound(rowIt->cells, column, [](const Styled& item) { return item.column; });
  if (cellIt == rowIt->cells.end() || cellIt->column != column) return std::nullopt;
  return cellIt->style;
}

std::size_t CellStyleIndexes::size() const {
  std::size_t count = 0;
  for (const Row& row : m_rows) count += row.cells.size();
  return count;
}

}  // namespace qv::spreadsheet
