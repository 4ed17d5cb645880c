#include "spreadsheet/xlsx/shared_string_table.h"

#include <functional>

namespace qv::spreadsheet {

SharedStringEntry::SharedStringEntry(std::string text, bool rich, std::shared_ptr<XmlDocument> element)
    : text_(std::move(text)), rich_(rich), element_(std::move(element)) {}

bool SharedStringEntry::operator==(const SharedStringEntry& other) const {
    return hash() == other.hash() && text_ == other.text_;
}

std::size_t SharedStringEntry::hash() const {
    if (!hash_) hash_ = std::hash<std::string>{}(text_);
    return *hash_;
}

std::optional<std::size_t> SharedStringTable::positionOfKey(std::string_view key) const {
    auto found = keyIndex_.find(key);
    if (found == keyIndex_.end()) return std::nullopt;
    return found->second;
}

void SharedStringTable::append(SharedStringEntry entry, std::optional<std::string> richKey) {
    std::size_t position = entries_.size();
    const SharedStringEntry& stored = entries_.emplace_back(std::move(entry));
    std::string_view key = stored.text();
    if (richKey) key = richKeys_.emplace_back(std::move(*richKey));
    keyIndex_.try_emplace(key, position);
}

}  // namespace qv::spreadsheet
