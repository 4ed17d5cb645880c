#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace qv::spreadsheet {

class ZipEntry;

// An archive's entries by exact name, in one table of open slots: no
// allocation per entry, as a package of many thousand parts would cost
// in a node-based map. The entries must outlive the index and keep their
// names.
class ZipEntryIndex {
 public:
  // Room for that many entries in all, so that a large directory is not
  // rehashed as it is read.
  void reserve(std::size_t entries);
  // Adds the entry unless one of its name is there already.
  void insert(ZipEntry& entry);
  ZipEntry* find(std::string_view name) const;

 private:
  struct Slot {
    std::size_t hash = 0;
    ZipEntry* entry = nullptr;
  };
  // The slot of the name, or the open slot where it would go.
  std::size_t slotOf(std::string_view name, std::size_t hash) const;
  void rehash(std::size_t slots);

  std::vector<Slot> m_slots;
  std::size_t m_count = 0;
};

}  // namespace qv::spreadsheet
