#pragma once

#include "spreadsheet/model/sheet_records.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace qv::spreadsheet {

// Finds the first range, in list order, that contains a cell, without
// walking the whole list: ranges are sorted by their first row and column
// and kept in a tree whose nodes know the row and column span and the
// earliest list position below them. Ranges written bottom-right to
// top-left contain no cell and are left out.
class MergedRangeIndex {
 public:
  MergedRangeIndex() = default;
  explicit MergedRangeIndex(const std::vector<MergedRange>& ranges);

  // The list position of the first containing range, or -1.
  long firstContaining(int row, int column) const;
  // How many ranges of the list the index was built from.
  std::size_t builtFrom() const { return m_builtFrom; }

 private:
  struct Item {
    MergedRange range;
    long position;
  };
  struct Node {
    int lastRow, firstColumn, lastColumn;
    long earliest;
  };
  void build(std::size_t node, std::size_t begin, std::size_t end);

  std::vector<Item> m_items;
  // Left uninitialised: building writes every node a walk reaches.
  std::unique_ptr<Node[]> m_nodes;
  std::size_t m_builtFrom = 0;
};

}  // namespace qv::spreadsheet
