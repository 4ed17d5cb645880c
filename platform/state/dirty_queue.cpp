/*
 * Keeps waiting nodes in one list per height; pop() empties the lowest list before it moves up.
 */
#include "platform/state/dirty_queue.h"

#include <algorithm>

namespace qv::platform::state::detail {

void DirtyQueue::push(int height, Entry entry) {
  const auto level = static_cast<size_t>(height);
  if (level >= m_levels.size()) m_levels.resize(level + 1);
  m_levels[level].entries.push_back(entry);
  // A push below the current level moves it back: with m_lowest at 3, height 1 makes it 1, and
  // pop() goes there next.
  m_lowest = std::min(m_lowest, level);
}

bool DirtyQueue::pop(Entry& next) {
  while (m_lowest < m_levels.size()) {
    Level& level = m_levels[m_lowest];
    if (level.taken < level.entries.size()) {
      next = level.entries[level.taken++];
      return true;
    }
    level.entries.clear();
    level.taken = 0;
    ++m_lowest;
  }
  return false;
}

void DirtyQueue::forget(const Node& node) {
  for (size_t at = m_lowest; at < m_levels.size(); ++at) {
    auto& entries = m_levels[at].entries;
    // Entries before taken were already handed out; they stay, since removing them would shift the
    // ones taken counts past.
    const auto waiting = entries.begin() + static_cast<std::ptrdiff_t>(m_levels[at].taken);
    entries.erase(std::remove_if(waiting, entries.end(), [&node](const Entry& entry) { return entry.node == &node; }),
                  entries.end());
  }
}

void DirtyQueue::clear() {
  m_levels.clear();
  m_lowest = 0;
}

}  // namespace qv::platform::state::detail
