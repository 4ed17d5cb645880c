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
  return hash() == other.hash() && text() == other.text();
}

std::size_t SharedStringEntry::hash() const {
  if (!m_hashed) {
    m_hash = hashText(text());
    m_hashed = true;
  }
  return m_hash;
}

std::optional<std::size_t> SharedStringTable::positionOfKey(std::string_view key) const {
  indexNewEntries();
  if (m_slots.empty()) return std::nullopt;
  std::uint32_t slot = m_slots[slotOf(key, hashText(key))];
  if (slot == 0) return std::nullopt;
  return slot - 1;
}

void SharedStringTable::append(std::string_view text, bool rich, std::shared_ptr<XmlDocument> element,
                               std::optional<std::string> richKey) {
  // Positions are kept in 32 bits; a part holds far fewer items than that.
  if (m_entries.size() >= UINT32_MAX - 1) throw std::length_error("Too many shared strings");
  if (text.size() > UINT32_MAX) throw std::length_error("Shared string too long");
  std::string_view stored = store(text);
  m_entries.emplace_back(stored, rich, std::move(element));
  if (richKey) m_richKeys.emplace(m_entries.size() - 1, std::move(*richKey));
}

std::string_view SharedStringTable::keyAt(std::size_t position) const {
  if (auto rich = m_richKeys.find(position); rich != m_richKeys.end()) return rich->second;
  return m_entries[position].text();
}

void SharedStringTable::indexNewEntries() const {
  for (; m_indexed < m_entries.size(); ++m_indexed) {
    if ((m_slotsUsed + 1) * 2 > m_slots.size()) growIndex();
    std::string_view key = keyAt(m_indexed);
    std::size_t slot = slotOf(key, hashText(key));
    if (m_slots[slot] == 0) {
      m_slots[slot] = static_cast<std::uint32_t>(m_indexed + 1);
      ++m_slotsUsed;
    }
  }
}

std::string_view SharedStringTable::store(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > kBlockSize / 4) {
    auto& block = m_largeTexts.emplace_back(new char[text.size()]);
    std::memcpy(block.get(), text.data(), text.size());
    return {block.get(), text.size()};
  }
  if (m_blocks.empty() || m_blockUsed + text.size() > kBlockSize) {
    m_blocks.emplace_back(new char[kBlockSize]);
    m_blockUsed = 0;
  }
  char* at = m_blocks.back().get() + m_blockUsed;
  std::memcpy(at, text.data(), text.size());
  m_blockUsed += text.size();
  return {at, text.size()};
}

void SharedStringTable::growIndex() const {
  std::vector<std::uint32_t> old = std::move(m_slots);
  std::size_t size = old.empty() ? 64 : old.size() * 2;
  // Sized for every entry at once when the index is first built.
  while (size < 2 * (m_entries.size() + 1)) size *= 2;
  m_slots.assign(size, 0);
  for (std::uint32_t slot : old) {
    if (slot == 0) continue;
    std::string_view key = keyAt(slot - 1);
    m_slots[slotOf(key, hashText(key))] = slot;
  }
}

std::size_t SharedStringTable::slotOf(std::string_view key, std::size_t hash) const {
  std::size_t mask = m_slots.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    std::uint32_t held = m_slots[slot];
    if (held == 0 || keyAt(held - 1) == key) return slot;
  }
}

}  // namespace qv::spreadsheet
