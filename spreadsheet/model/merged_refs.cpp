/*
 * Holds one run of range texts as a single string and splits it into numbered map entries when the
 * map is next needed.
 */
#include "spreadsheet/model/merged_refs.h"

#include <algorithm>

namespace qv::spreadsheet {

void MergedRefs::addNewRefs(std::string refs, int first) {
  // A run already waiting must enter the map first, since m_pending has room for one run and would
  // otherwise lose it.
  settle();
  if (!refs.empty()) m_pending = std::make_unique<Pending>(Pending{std::move(refs), first});
}

void MergedRefs::settlePending() const {
  insertEach(m_map.edit(), m_pending->refs, m_pending->first);
  m_pending.reset();
}

int MergedRefs::insertEach(Map& map, std::string_view refs, int next) {
  map.reserve(map.size() + static_cast<std::size_t>(std::count(refs.begin(), refs.end(), kRefEnd)));
  for (std::size_t at = 0; at < refs.size();) {
    const std::size_t end = refs.find(kRefEnd, at);
    if (map.try_emplace(std::string(refs.substr(at, end - at)), next).second) ++next;
    at = end + 1;
  }
  return next;
}

}  // namespace qv::spreadsheet
