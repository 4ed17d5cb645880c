#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace qv::spreadsheet {

// The style index of each styled cell of one sheet, by position. Kept per
// row in row and column order, like the sheet's cells, so that cells read
// in file order append at the end and a lookup is two binary searches.
class CellStyleIndexes {
 public:
  // Sets or replaces the style of the cell at (row, column).
  void set(int row, int column, int style);
  std::optional<int> find(int row, int column) const;
  std::size_t size() const;

 private:
  struct Styled {
    int column;
    int style;
  };
  struct Row {
    int index;
    std::vector<Styled> cells;
  };
  std::vector<Row> m_rows;
};

}  // namespace qv::spreadsheet
