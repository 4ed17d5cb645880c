#include "spreadsheet/xlsx/cleared_areas.h"

#include <algorithm>

namespace qv::spreadsheet {

namespace {

// Past this many areas spanning one row a look at each costs more than the
// index's search.
constexpr std::size_t kMaxSpanning = 32;

bool byFirstRow(const MergedRange& a, const MergedRange& b) { return a.firstRow < b.firstRow; }

// A merged range's cells but its top-left one, as at most two areas.
void addMergeAreas(const MergedRange& range, std::vector<MergedRange>& areas) {
  if (range.lastColumn > range.firstColumn)
    areas.push_back({range.firstRow, range.firstColumn + 1, range.lastRow, range.lastColumn});
  if (range.lastRow > range.firstRow)
    areas.push_back({range.firstRow + 1, range.firstColumn, range.lastRow, range.firstColumn});
}

}  // namespace

ClearedAreas::ClearedAreas(std::vector<MergedRange> areas) : m_owned(std::move(areas)), m_mergedRanges(false) {
  m_sources = m_owned;
  sortSources();
}

ClearedAreas::ClearedAreas(std::span<const MergedRange> sources, bool mergedRanges)
    : m_sources(sources), m_mergedRanges(mergedRanges) {
  sortSources();
}

ClearedAreas ClearedAreas::ofMergedRanges(std::span<const MergedRange> ranges) { return ClearedAreas(ranges, true); }

// Merges are mostly written top to bottom, their areas already in order.
void ClearedAreas::sortSources() {
  if (std::is_sorted(m_sources.begin(), m_sources.end(), byFirstRow)) return;
  if (m_owned.data() != m_sources.data()) m_owned.assign(m_sources.begin(), m_sources.end());
  std::sort(m_owned.begin(), m_owned.end(), byFirstRow);
  m_sources = m_owned;
}

bool ClearedAreas::containsElsewhere(int row, int column) {
  if (m_swept) {
    if (row < m_row) {
      m_swept = false;
    } else {
      moveTo(row);
    }
  }
  if (!m_swept) {
    if (!m_index) m_index.emplace(allAreas());
    return m_index->firstContaining(row, column) >= 0;
  }
  return spanningContains(row, column);
}

void ClearedAreas::moveTo(int row) {
  m_row = row;
  std::erase_if(m_spanning, [&](const MergedRange& area) { return area.lastRow < row; });
  for (; m_next < m_sources.size() && m_sources[m_next].firstRow <= row; ++m_next) {
    const MergedRange& source = m_sources[m_next];
    if (source.lastRow < row) continue;
    // A range's areas lie in its rows: they are at hand from its first
    // row on, even the one that begins a row later.
    if (m_mergedRanges)
      addMergeAreas(source, m_spanning);
    else
      m_spanning.push_back(source);
  }
  if (m_spanning.size() > kMaxSpanning) m_swept = false;
  m_spanningColumns = {INT_MAX, INT_MIN};
  m_steadyUntil = m_next < m_sources.size() ? m_sources[m_next].firstRow - 1 : INT_MAX;
  for (const MergedRange& area : m_spanning) {
    m_spanningColumns = {std::min(m_spanningColumns.first, area.firstColumn),
                         std::max(m_spanningColumns.second, area.lastColumn)};
    m_steadyUntil = std::min(m_steadyUntil, area.lastRow);
  }
}

std::vector<MergedRange> ClearedAreas::allAreas() const {
  if (!m_mergedRanges) return {m_sources.begin(), m_sources.end()};
  std::vector<MergedRange> areas;
  areas.reserve(2 * m_sources.size());
  for (const MergedRange& range : m_sources) addMergeAreas(range, areas);
  return areas;
}

}  // namespace qv::spreadsheet
