/*
 * Keeps the pending names in append order, with a flag per slot, a live count and a head index.
 * Taking a name flags its slot instead of erasing it, so the positions held in the lookup index
 * stay valid.
 */
#include "spreadsheet/model/pending_sheets.h"

namespace qv::spreadsheet {

// One map insertion both tests for a duplicate and records the position, so this call builds the
// index if needed.
void PendingSheets::push_back(std::string name) {
  if (!positions().try_emplace(name, m_order.size()).second) return;
  m_order.push_back(std::move(name));
  m_taken.push_back(false);
  ++m_count;
}

void PendingSheets::pushNew(std::string name) {
  if (m_positions) m_positions->try_emplace(name, m_order.size());
  m_order.push_back(std::move(name));
  m_taken.push_back(false);
  ++m_count;
}

void PendingSheets::reserve(std::size_t names) {
  m_order.reserve(names);
  m_taken.reserve(names);
}

bool PendingSheets::take(const std::string& name) {
  if (m_count > 0 && m_order[m_head] == name) {
    if (m_positions) m_positions->erase(name);
    drop(m_head);
    return true;
  }
  auto found = positions().find(name);
  if (found == m_positions->end()) return false;
  // Copied out first, because erasing the entry invalidates the iterator.
  const std::size_t position = found->second;
  m_positions->erase(found);
  drop(position);
  return true;
}

std::unordered_map<std::string, std::size_t>& PendingSheets::positions() {
  if (!m_positions) {
    auto& index = m_positions.emplace();
    index.reserve(m_count);
    for (std::size_t i = m_head; i < m_order.size(); ++i)
      if (!m_taken[i]) index.try_emplace(m_order[i], i);
  }
  return *m_positions;
}

void PendingSheets::drop(std::size_t position) {
  m_taken[position] = true;
  --m_count;
  while (m_head < m_order.size() && m_taken[m_head]) ++m_head;
  // Positions may restart at 0 here, since both callers have already erased the taken name from
  // the index, leaving it empty.
  if (m_head == m_order.size()) {
    m_order.clear();
    m_taken.clear();
    m_head = 0;
  }
}

std::vector<std::string> PendingSheets::names() const {
  std::vector<std::string> names;
  names.reserve(m_count);
  for (std::size_t i = m_head; i < m_order.size(); ++i)
    if (!m_taken[i]) names.push_back(m_order[i]);
  return names;
}

}  // namespace qv::spreadsheet
