#pragma once

#include "spreadsheet/xml/xml_document.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv::spreadsheet {

// One si item of the shared strings part. A rich item keeps its markup as a
// small document of its own; a plain one gets one only when asked for. The
// text lives in its table's storage.
class SharedStringEntry {
 public:
  // Texts are kept in 32-bit sizes: the table stores longer ones apart and
  // no part may inflate that far.
  SharedStringEntry(std::string_view text, bool rich, std::shared_ptr<XmlDocument> element)
      : m_text(text.data()),
        m_size(static_cast<std::uint32_t>(text.size())),
        m_rich(rich),
        m_element(std::move(element)) {}

  std::string_view text() const { return {m_text, m_size}; }
  bool rich() const { return m_rich; }
  // The si element; none for a plain item until entryElement builds it.
  pugi::xml_node element() const { return m_element ? m_element->root() : pugi::xml_node(); }
  bool hasElement() const { return m_element != nullptr; }
  void setElement(std::shared_ptr<XmlDocument> element) { m_element = std::move(element); }

  // Equal when the texts are; the hash of the text is computed once.
  bool operator==(const SharedStringEntry& other) const;
  std::size_t hash() const;

 private:
  // Kept in 40 bytes: a workbook may hold a million entries.
  const char* m_text;
  std::uint32_t m_size;
  bool m_rich;
  mutable bool m_hashed = false;
  mutable std::size_t m_hash = 0;
  std::shared_ptr<XmlDocument> m_element;
};

// The shared strings of one workbook: entries by position (the index a cell
// of type "s" carries) and, for each key, the first position holding it.
// Texts are packed into large blocks and the key index is an open-addressing
// table of positions, so a million strings cost no million allocations; the
// index is built at the first lookup by key, as reading cells never needs
// it.
class SharedStringTable {
 public:
  SharedStringTable() = default;
  SharedStringTable(const SharedStringTable&) = delete;
  SharedStringTable& operator=(const SharedStringTable&) = delete;

  std::size_t size() const { return m_entries.size(); }
  const SharedStringEntry& operator[](std::size_t position) const { return m_entries[position]; }
  SharedStringEntry& operator[](std::size_t position) { return m_entries[position]; }
  // The first position whose entry has the key, or none.
  std::optional<std::size_t> positionOfKey(std::string_view key) const;

  // Appends an entry with a copy of the text; its key is its text for a
  // plain entry, the given markup for a rich one.
  void append(std::string_view text, bool rich, std::shared_ptr<XmlDocument> element,
              std::optional<std::string> richKey = std::nullopt);

 private:
  std::string_view store(std::string_view text);
  std::string_view keyAt(std::size_t position) const;
  // Indexes the entries appended since the last lookup.
  void indexNewEntries() const;
  void growIndex() const;
  // The slot of the key: where it is, or the empty slot where it belongs.
  std::size_t slotOf(std::string_view key, std::size_t hash) const;

  std::deque<SharedStringEntry> m_entries;
  std::vector<std::unique_ptr<char[]>> m_blocks;
  std::size_t m_blockUsed = 0;
  std::vector<std::unique_ptr<char[]>> m_largeTexts;
  // The markup keys of the rich entries, by position.
  std::unordered_map<std::size_t, std::string> m_richKeys;
  // Position + 1 of an entry whose key is first of its kind; 0 is empty.
  mutable std::vector<std::uint32_t> m_slots;
  mutable std::size_t m_indexed = 0;
  mutable std::size_t m_slotsUsed = 0;
};

}  // namespace qv::spreadsheet
