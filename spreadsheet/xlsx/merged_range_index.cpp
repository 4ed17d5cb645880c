#include "spreadsheet/xlsx/merged_range_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace qv::spreadsheet {

MergedRangeIndex::MergedRangeIndex(const std::vector<MergedRange>& ranges) : m_builtFrom(ranges.size()) {
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    const MergedRange& range = ranges[i];
    if (range.firstRow > range.lastRow || range.firstColumn > range.lastColumn) continue;
    m_items.push_back({range, static_cast<long>(i)});
  }
  std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
    return std::pair(a.range.firstRow, a.range.firstColumn) < std::pair(b.range.firstRow, b.range.firstColumn);
  });
  if (m_items.empty()) return;
  // Halving gives a tree no deeper than a full one over the next power of two.
  m_nodes.reset(new Node[2 * std::bit_ceil(m_items.size())]);
  build(1, 0, m_items.size());
}

// Node i covers items [begin, end); its children split the span in halves.
void MergedRangeIndex::build(std::size_t node, std::size_t begin, std::size_t end) {
  // Recursion depth is the tree's height, logarithmic in the list.
  if (end - begin == 1) {
    const Item& item = m_items[begin];
    m_nodes[node] = {item.range.lastRow, item.range.firstColumn, item.range.lastColumn, item.position};
    return;
  }
  std::size_t middle = begin + (end - begin) / 2;
  build(2 * node, begin, middle);
  build(2 * node + 1, middle, end);
  const Node& left = m_nodes[2 * node];
  const Node& right = m_nodes[2 * node + 1];
  m_nodes[node] = {std::max(left.lastRow, right.lastRow), std::min(left.firstColumn, right.firstColumn),
                   std::max(left.lastColumn, right.lastColumn), std::min(left.earliest, right.earliest)};
}

long MergedRangeIndex::firstContaining(int row, int column) const {
  if (m_items.empty()) return -1;
  // Only items whose first row is at or above the cell can contain it.
  auto limit = static_cast<std::size_t>(
      std::upper_bound(m_items.begin(), m_items.end(), row,
                       [](int value, const Item& item) { return value < item.range.firstRow; }) -
      m_items.begin());
  if (limit == 0) return -1;
  long best = -1;
  struct Frame {
    std::size_t node, begin, end;
  };
  // A depth-first walk holds at most one pending sibling per level.
  std::array<Frame, 2 * 64> stack;
  std::size_t size = 0;
  stack[size++] = {1, 0, m_items.size()};
  while (size > 0) {
    Frame frame = stack[--size];
    if (frame.begin >= limit) continue;
    const Node& node = m_nodes[frame.node];
    if (node.lastRow < row || column < node.firstColumn || column > node.lastColumn) continue;
    if (best >= 0 && node.earliest >= best) continue;
    if (frame.end - frame.begin == 1) {
      if (m_items[frame.begin].range.contains(row, column)) best = m_items[frame.begin].position;
      continue;
    }
    std::size_t middle = frame.begin + (frame.end - frame.begin) / 2;
    stack[size++] = {2 * frame.node + 1, middle, frame.end};
    stack[size++] = {2 * frame.node, frame.begin, middle};
  }
  return best;
}

}  // namespace qv::spreadsheet
