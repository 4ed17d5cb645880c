#include "spreadsheet/model/pending_sheets.h"

namespace qv::spreadsheet {

void PendingSheets::push_back(std::string name) {
    if (!positions_.try_emplace(name, order_.size()).second) return;
    order_.push_back(std::move(name));
    taken_.push_back(false);
}

bool PendingSheets::take(const std::string& name) {
    auto found = positions_.find(name);
    if (found == positions_.end()) return false;
    taken_[found->second] = true;
    positions_.erase(found);
    while (head_ < order_.size() && taken_[head_]) ++head_;
    if (head_ == order_.size()) {
        order_.clear();
        taken_.clear();
        head_ = 0;
    }
    return true;
}

std::vector<std::string> PendingSheets::names() const {
    std::vector<std::string> names;
    names.reserve(positions_.size());
    for (std::size_t i = head_; i < order_.size(); ++i)
        if (!taken_[i]) names.push_back(order_[i]);
    return names;
}

}  // namespace qv::spreadsheet
