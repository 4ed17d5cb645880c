/*
 * Serves lookups from a list kept in order of use and an index of iterators into it, both changed
 * only under the mutex.
 */
#include "spreadsheet/formula/parse_cache.h"

namespace qv::spreadsheet {

std::optional<FormulaNodePtr> ParseCache::find(std::string_view text) {
  const std::lock_guard lock(m_mutex);
  const auto found = m_index.find(text);
  if (found == m_index.end()) return std::nullopt;
  // splice relinks the node without moving it, so the index's iterator and key stay valid.
  m_entries.splice(m_entries.begin(), m_entries, found->second);
  return found->second->second;
}

void ParseCache::insert(std::string_view text, FormulaNodePtr tree) {
  if (costOf(text) > m_capacityChars) return;
  const std::lock_guard lock(m_mutex);
  // A text already held keeps its first tree and its place in the order.
  if (m_index.contains(text)) return;
  m_entries.emplace_front(std::string(text), std::move(tree));
  // Keys view the strings owned by the list nodes, which never move.
  m_index.emplace(m_entries.front().first, m_entries.begin());
  m_heldChars += costOf(text);
  while (m_heldChars > m_capacityChars) {
    const Entry& oldest = m_entries.back();
    m_heldChars -= costOf(oldest.first);
    // The index goes first, as its key views the string that pop_back destroys.
    m_index.erase(oldest.first);
    m_entries.pop_back();
  }
}

std::size_t ParseCache::size() const {
  const std::lock_guard lock(m_mutex);
  return m_entries.size();
}

}  // namespace qv::spreadsheet
