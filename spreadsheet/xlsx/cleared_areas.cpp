#include "spreadsheet/xlsx/cleared_areas.h"

#include <algorithm>

namespace qv::spreadsheet {

namespace {

// Past this many areas spanning one row a look at each costs more than the
// index's search.
constexpr std::size_t kMaxSpanning = 32;

}  // namespace

ClearedAreas::ClearedAreas(std::vector<MergedRange> areas) : m_areas(std::move(areas)) {
  auto byFirstRow = [](const MergedRange& a, const MergedRange& b) { return a.firstRow < b.firstRow; };
  // Merges are mostly written top to bottom, their areas already in order.
  if (!std::is_sorted(m_areas.begin(), m_areas.end(), byFirstRow))
    std::sort(m_areas.begin(), m_areas.end(), byFirstRow);
}

bool ClearedAreas::contains(int row, int column) {
  if (m_swept && row != m_row) {
    if (row < m_row) {
      m_swept = false;
    } else {
      moveTo(row);
    }
  }
  if (!m_swept) {
    if (!m_index) m_index.emplace(m_areas);
    return m_index->firstContaining(row, column) >= 0;
  }
  for (const MergedRange& area : m_spanning)
    if (area.contains(row, column)) return true;
  return false;
}

void ClearedAreas::moveTo(int row) {
  m_row = row;
  std::erase_if(m_spanning, [&](const MergedRange& area) { return area.lastRow < row; });
  for (; m_next < m_areas.size() && m_areas[m_next].firstRow <= row; ++m_next)
    if (m_areas[m_next].lastRow >= row) m_spanning.push_back(m_areas[m_next]);
  if (m_spanning.size() > kMaxSpanning) m_swept = false;
}

}  // namespace qv::spreadsheet
