#include "spreadsheet/model/pending_sheets.h"

namespace qv::spreadsheet {

void PendingSheets::push_back(std::string name) {
  if (!m_positions.try_emplace(name, m_order.size()).second) return;
  m_order.push_back(std::move(name));
  m_taken.push_back(false);
}

bool PendingSheets::take(const std::string& name) {
  auto found = m_positions.find(name);
  if (found == m_positions.end()) return false;
  m_taken[found->second] = true;
  m_positions.erase(found);
  while (m_head < m_order.size() && m_taken[m_head]) ++m_head;
  if (m_head == m_order.size()) {
    m_order.clear();
    m_taken.clear();
    m_head = 0;
  }
  return true;
}

std::vector<std::string> PendingSheets::names() const {
  std::vector<std::string> names;
  names.reserve(m_positions.size());
  for (std::size_t i = m_head; i < m_order.size(); ++i)
    if (!m_taken[i]) names.push_back(m_order[i]);
  return names;
}

}  // namespace qv::spreadsheet
