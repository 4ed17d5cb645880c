#include "spreadsheet/formula/parse_cache.h"

namespace qv::spreadsheet {

std::optional<FormulaNodePtr> ParseCache::find(std::string_view text) {
    const std::lock_guard lock(mutex_);
    const auto found = index_.find(text);
    if (found == index_.end()) return std::nullopt;
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->second;
}

void ParseCache::insert(std::string_view text, FormulaNodePtr tree) {
    if (costOf(text) > capacityChars_) return;
    const std::lock_guard lock(mutex_);
    if (index_.contains(text)) return;
    entries_.emplace_front(std::string(text), std::move(tree));
    // Keys view the strings owned by the list nodes, which never move.
    index_.emplace(entries_.front().first, entries_.begin());
    heldChars_ += costOf(text);
    while (heldChars_ > capacityChars_) {
        const Entry& oldest = entries_.back();
        heldChars_ -= costOf(oldest.first);
        index_.erase(oldest.first);
        entries_.pop_back();
    }
}

std::size_t ParseCache::size() const {
    const std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace qv::spreadsheet
