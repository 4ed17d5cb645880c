#include "spreadsheet/xlsx/shared_string_table.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace qv::spreadsheet {

namespace {

constexpr std::size_t kBlockSize = 1 << 20;

std::size_t hashText(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

bool SharedStringEntry::operator==(const SharedStringEntry& other) const {
    return hash() == other.hash() && text_ == other.text_;
}

std::size_t SharedStringEntry::hash() const {
    if (!hash_) hash_ = hashText(text_);
    return *hash_;
}

std::optional<std::size_t> SharedStringTable::positionOfKey(std::string_view key) const {
    if (slots_.empty()) return std::nullopt;
    std::uint32_t slot = slots_[slotOf(key, hashText(key))];
    if (slot == 0) return std::nullopt;
    return slot - 1;
}

void SharedStringTable::append(std::string_view text, bool rich, std::shared_ptr<XmlDocument> element,
                               std::optional<std::string> richKey) {
    // Positions are kept in 32 bits; a part holds far fewer items than that.
    if (entries_.size() >= UINT32_MAX - 1) throw std::length_error("Too many shared strings");
    std::string_view stored = store(text);
    entries_.emplace_back(stored, rich, std::move(element));
    std::string_view key = richKey ? std::string_view(richKeys_.emplace_back(std::move(*richKey))) : stored;
    keys_.push_back(key);
    keyHashes_.push_back(hashText(key));
    if ((indexed_ + 1) * 2 > slots_.size()) growIndex();
    std::size_t position = entries_.size() - 1;
    std::size_t slot = slotOf(key, keyHashes_[position]);
    if (slots_[slot] == 0) {
        slots_[slot] = static_cast<std::uint32_t>(position + 1);
        ++indexed_;
    }
}

std::string_view SharedStringTable::store(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > kBlockSize / 4) {
        auto& block = largeTexts_.emplace_back(new char[text.size()]);
        std::memcpy(block.get(), text.data(), text.size());
        return {block.get(), text.size()};
    }
    if (blocks_.empty() || blockUsed_ + text.size() > kBlockSize) {
        blocks_.emplace_back(new char[kBlockSize]);
        blockUsed_ = 0;
    }
    char* at = blocks_.back().get() + blockUsed_;
    std::memcpy(at, text.data(), text.size());
    blockUsed_ += text.size();
    return {at, text.size()};
}

void SharedStringTable::growIndex() {
    std::vector<std::uint32_t> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
    for (std::uint32_t slot : old) {
        if (slot == 0) continue;
        std::size_t position = slot - 1;
        slots_[slotOf(keys_[position], keyHashes_[position])] = slot;
    }
}

std::size_t SharedStringTable::slotOf(std::string_view key, std::size_t hash) const {
    std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        std::uint32_t held = slots_[slot];
        if (held == 0) return slot;
        std::size_t position = held - 1;
        if (keyHashes_[position] == hash && keys_[position] == key) return slot;
    }
}

}  // namespace qv::spreadsheet
