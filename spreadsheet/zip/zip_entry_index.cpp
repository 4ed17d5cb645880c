/*
 * A hash table from entry names to ZipEntry pointers, with open addressing and linear probing. It
 * owns no entries and compares against their names, so they must stay in place with names
 * unchanged while indexed.
 */
#include "spreadsheet/zip/zip_entry_index.h"

#include "spreadsheet/zip/zip_archive.h"

#include <bit>
#include <functional>

namespace qv::spreadsheet {

namespace {

// The table is kept at most half full, so that a probe mostly ends at the
// first or second slot.
std::size_t slotsFor(std::size_t entries) { return std::bit_ceil(2 * entries + 2); }

}  // namespace

void ZipEntryIndex::reserve(std::size_t entries) {
  if (slotsFor(entries) > m_slots.size()) rehash(slotsFor(entries));
}

void ZipEntryIndex::insert(ZipEntry& entry) {
  // Growing before the probe keeps a slot empty, without which slotOf would never stop on an
  // unknown name. With 4 slots, the third entry grows the table to 8.
  if (2 * (m_count + 1) > m_slots.size()) rehash(slotsFor(m_count + 1));
  const std::size_t hash = std::hash<std::string_view>()(entry.name());
  Slot& slot = m_slots[slotOf(entry.name(), hash)];
  // The first entry of a name wins; later duplicates are ignored.
  if (slot.entry) return;
  slot = Slot{hash, &entry};
  ++m_count;
}

ZipEntry* ZipEntryIndex::find(std::string_view name) const {
  if (m_slots.empty()) return nullptr;
  return m_slots[slotOf(name, std::hash<std::string_view>()(name))].entry;
}

std::size_t ZipEntryIndex::slotOf(std::string_view name, std::size_t hash) const {
  const std::size_t mask = m_slots.size() - 1;
  std::size_t at = hash & mask;
  while (m_slots[at].entry && (m_slots[at].hash != hash || m_slots[at].entry->name() != name)) at = (at + 1) & mask;
  return at;
}

void ZipEntryIndex::rehash(std::size_t slots) {
  std::vector<Slot> old(slots);
  old.swap(m_slots);
  const std::size_t mask = slots - 1;
  for (const Slot& slot : old) {
    if (!slot.entry) continue;
    std::size_t at = slot.hash & mask;
    while (m_slots[at].entry) at = (at + 1) & mask;
    m_slots[at] = slot;
  }
}

}  // namespace qv::spreadsheet
