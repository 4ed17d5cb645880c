/*
 * Keeps shared strings in append-only storage and finds them by position or by key. An append
 * copies the text into a block, then adds an entry pointing at it, through a Held record when
 * there is an si element; stored bytes and records never move, so these pointers hold as long as
 * the table. The key index falls behind on appends and catches up in positionOfKey, which is const
 * yet writes the index, so concurrent lookups need a lock outside.
 */
#include "spreadsheet/xlsx/shared_string_table.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace qv::spreadsheet {

namespace {

constexpr std::size_t kBlockSize = 1 << 20;

std::size_t hashText(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

// The cached hashes settle most unequal pairs; the texts are still compared because different
// texts can share a hash.
bool SharedStringEntry::operator==(const SharedStringEntry& other) const {
  return hash() == other.hash() && text() == other.text();
}

std::size_t SharedStringEntry::hash() const {
  if (m_hash == 0) {
    auto full = static_cast<std::uint32_t>(hashText(text()));
    m_hash = full == 0 ? 1 : full;
  }
  return m_hash;
}

SharedStringTable::SharedStringTable() : m_itemHolder(m_items.document().append_child("items")) {}

std::optional<std::size_t> SharedStringTable::positionOfKey(std::string_view key) const {
  indexNewEntries();
  // An empty table has no slots, and slotOf needs at least one.
  if (m_slots.empty()) return std::nullopt;
  std::uint32_t slot = m_slots[slotOf(key, hashText(key))];
  if (slot == 0) return std::nullopt;
  return slot - 1;
}

pugi::xml_node SharedStringTable::parseItem(std::string_view markup, const std::string& part) {
  return m_items.appendParsed(m_itemHolder, markup, part);
}

// Most texts go to the current block: that path is kept small enough to
// be inlined where entries are appended.
inline std::string_view SharedStringTable::store(std::string_view text) {
  if (text.empty()) return {};
  if (m_blocks.empty() || text.size() > kBlockSize / 4 || text.size() > kBlockSize - m_blockUsed)
    return storeApart(text);
  char* at = m_blocks.back().get() + m_blockUsed;
  std::memcpy(at, text.data(), text.size());
  m_blockUsed += text.size();
  return {at, text.size()};
}

std::string_view SharedStringTable::storeApart(std::string_view text) {
  // A text over a quarter block (262144 bytes) gets its own allocation and leaves the current
  // block in use, so starting a new block wastes less than a quarter of the old one.
  if (text.size() > kBlockSize / 4) {
    auto& block = m_largeTexts.emplace_back(new char[text.size()]);
    std::memcpy(block.get(), text.data(), text.size());
    return {block.get(), text.size()};
  }
  m_blocks.emplace_back(new char[kBlockSize]);
  m_blockUsed = 0;
  // Ends after one more step: the text is at most a quarter block, so it fits the empty one.
  return store(text);
}

inline std::vector<SharedStringEntry>& SharedStringTable::entryRoom(std::string_view text) {
  // Positions are kept in 32 bits; a part holds far fewer items than that.
  if (m_size >= UINT32_MAX - 1) throw std::length_error("Too many shared strings");
  if (text.size() > SharedStringEntry::kMaxSize) throw std::length_error("Shared string too long");
  // Starts a block at positions 0, 4096, 8192 and so on, so m_size must grow by one after each
  // entry placed in the returned block.
  if (m_size % kEntryBlockSize == 0) m_entries.emplace_back().reserve(kEntryBlockSize);
  return m_entries.back();
}

void SharedStringTable::appendPlain(std::string_view text) {
  std::vector<SharedStringEntry>& room = entryRoom(text);
  room.emplace_back(store(text), false);
  ++m_size;
}

void SharedStringTable::append(std::string_view text, bool rich, pugi::xml_node element,
                               std::optional<std::string> richKey) {
  std::vector<SharedStringEntry>& room = entryRoom(text);
  std::string_view stored = store(text);
  if (element) {
    m_held.push_back(SharedStringEntry::Held{stored.data(), element});
    room.emplace_back(stored.size(), rich, &m_held.back());
  } else {
    room.emplace_back(stored, rich);
  }
  // Must run before m_size grows: until then m_size is the new entry's position.
  if (richKey) m_richKeys.emplace(m_size, std::move(*richKey));
  ++m_size;
}

pugi::xml_node SharedStringTable::elementAt(std::size_t position) {
  SharedStringEntry& entry = (*this)[position];
  if (!entry.hasElement()) {
    pugi::xml_node t = m_itemHolder.append_child("si").append_child("t");
    t.append_attribute("xml:space").set_value("preserve");
    // The stored text has no terminating zero, which set_value needs, hence the copy.
    t.append_child(pugi::node_pcdata).set_value(std::string(entry.text()).c_str());
    std::string_view text = entry.text();
    m_held.push_back(SharedStringEntry::Held{text.data(), t.parent()});
    entry = SharedStringEntry(text.size(), entry.rich(), &m_held.back());
  }
  return entry.element();
}

std::string_view SharedStringTable::keyAt(std::size_t position) const {
  if (auto rich = m_richKeys.find(position); rich != m_richKeys.end()) return rich->second;
  return (*this)[position].text();
}

void SharedStringTable::indexNewEntries() const {
  for (; m_indexed < m_size; ++m_indexed) {
    // Keeps the index at most half full, so the probing in slotOf meets an empty slot and stops.
    if ((m_slotsUsed + 1) * 2 > m_slots.size()) growIndex();
    std::string_view key = keyAt(m_indexed);
    std::size_t slot = slotOf(key, hashText(key));
    // Positions are indexed in rising order and a taken slot is left alone, so a repeated key
    // keeps its first position.
    if (m_slots[slot] == 0) {
      m_slots[slot] = static_cast<std::uint32_t>(m_indexed + 1);
      ++m_slotsUsed;
    }
  }
}

void SharedStringTable::growIndex() const {
  std::vector<std::uint32_t> old = std::move(m_slots);
  std::size_t size = old.empty() ? 64 : old.size() * 2;
  // Sized for every entry at once when the index is first built.
  while (size < 2 * (m_size + 1)) size *= 2;
  m_slots.assign(size, 0);
  for (std::uint32_t slot : old) {
    if (slot == 0) continue;
    std::string_view key = keyAt(slot - 1);
    m_slots[slotOf(key, hashText(key))] = slot;
  }
}

// Linear probing: with 64 slots, hash 130 starts at slot 2. Keys are never removed, so the first
// empty slot proves the key absent.
std::size_t SharedStringTable::slotOf(std::string_view key, std::size_t hash) const {
  std::size_t mask = m_slots.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    std::uint32_t held = m_slots[slot];
    if (held == 0 || keyAt(held - 1) == key) return slot;
  }
}

}  // namespace qv::spreadsheet
