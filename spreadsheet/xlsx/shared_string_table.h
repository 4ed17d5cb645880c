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

// One si item of the shared strings part. An item with markup (runs,
// phonetic text) keeps it as an si element in its table's tree; a plain one
// gets one only when asked for. The text lives in its table's storage.
class SharedStringEntry {
 public:
  // The text and si element of an entry that has one, kept by its table:
  // most entries have none, so they do not carry the element's room.
  struct Held {
    const char* text;
    pugi::xml_node element;
  };

  // Texts are kept in 30-bit sizes: the table refuses longer ones and no
  // part may inflate that far.
  SharedStringEntry(std::string_view text, bool rich)
      : m_at(text.data()), m_sizeAndFlags(static_cast<std::uint32_t>(text.size()) | (rich ? kRichBit : 0)) {}
  SharedStringEntry(std::size_t size, bool rich, const Held* held)
      : m_at(held), m_sizeAndFlags(static_cast<std::uint32_t>(size) | (rich ? kRichBit : 0) | kHeldBit) {}

  std::string_view text() const {
    const char* at = hasElement() ? static_cast<const Held*>(m_at)->text : static_cast<const char*>(m_at);
    return {at, m_sizeAndFlags & kSizeMask};
  }
  bool rich() const { return (m_sizeAndFlags & kRichBit) != 0; }
  // The si element; none for a plain item until its table builds it.
  pugi::xml_node element() const { return hasElement() ? static_cast<const Held*>(m_at)->element : pugi::xml_node(); }
  bool hasElement() const { return (m_sizeAndFlags & kHeldBit) != 0; }

  // Equal when the texts are; the hash of the text is computed once.
  bool operator==(const SharedStringEntry& other) const;
  std::size_t hash() const;

  static constexpr std::size_t kMaxSize = 0x3FFFFFFF;

 private:
  static constexpr std::uint32_t kRichBit = 0x80000000u;
  static constexpr std::uint32_t kHeldBit = 0x40000000u;
  static constexpr std::uint32_t kSizeMask = 0x3FFFFFFFu;

  // Kept in 16 bytes: a workbook may hold a million entries. m_at is the
  // text, or the Held record when the flag says so.
  const void* m_at;
  std::uint32_t m_sizeAndFlags;
  // 32 bits of the text's hash, never 0; 0 until first asked for.
  mutable std::uint32_t m_hash = 0;
};
static_assert(sizeof(SharedStringEntry) == 16);

// The shared strings of one workbook: entries by position (the index a cell
// of type "s" carries) and, for each key, the first position holding it.
// Texts are packed into large blocks, entries into blocks of fixed size,
// the elements of items with markup into one tree, and the key index is an
// open-addressing table of positions, so a million strings cost no million
// allocations; the index is built at the first lookup by key, as reading
// cells never needs it.
class SharedStringTable {
 public:
  SharedStringTable();
  SharedStringTable(const SharedStringTable&) = delete;
  SharedStringTable& operator=(const SharedStringTable&) = delete;

  std::size_t size() const { return m_size; }
  const SharedStringEntry& operator[](std::size_t position) const {
    return m_entries[position >> kEntryBlockBits][position & (kEntryBlockSize - 1)];
  }
  SharedStringEntry& operator[](std::size_t position) {
    return m_entries[position >> kEntryBlockBits][position & (kEntryBlockSize - 1)];
  }
  // The first position whose entry has the key, or none.
  std::optional<std::size_t> positionOfKey(std::string_view key) const;

  // Parses an item's markup (an si element) into the table's tree, as
  // XmlDocument::parse does; the element for append.
  pugi::xml_node parseItem(std::string_view markup, const std::string& part);
  // Appends a plain entry with a copy of the text, also its key.
  void appendPlain(std::string_view text);
  // Appends an entry with a copy of the text; its key is its text for a
  // plain entry, the given markup for a rich one.
  void append(std::string_view text, bool rich, pugi::xml_node element,
              std::optional<std::string> richKey = std::nullopt);
  // The entry's si element, built (si > t xml:space="preserve") for a plain
  // entry on first use and kept.
  pugi::xml_node elementAt(std::size_t position);

 private:
  static constexpr int kEntryBlockBits = 12;
  static constexpr std::size_t kEntryBlockSize = std::size_t{1} << kEntryBlockBits;

  // The room for the next entry, the text checked to fit.
  std::vector<SharedStringEntry>& entryRoom(std::string_view text);
  std::string_view store(std::string_view text);
  // A text too long for the current block: in a new one, or alone.
  std::string_view storeApart(std::string_view text);
  std::string_view keyAt(std::size_t position) const;
  // Indexes the entries appended since the last lookup.
  void indexNewEntries() const;
  void growIndex() const;
  // The slot of the key: where it is, or the empty slot where it belongs.
  std::size_t slotOf(std::string_view key, std::size_t hash) const;

  // Blocks of kEntryBlockSize entries, reserved whole: entries never move.
  std::vector<std::vector<SharedStringEntry>> m_entries;
  std::size_t m_size = 0;
  std::vector<std::unique_ptr<char[]>> m_blocks;
  std::size_t m_blockUsed = 0;
  std::vector<std::unique_ptr<char[]>> m_largeTexts;
  // Entries with an element point here; a deque keeps the records in place.
  std::deque<SharedStringEntry::Held> m_held;
  XmlDocument m_items;
  pugi::xml_node m_itemHolder;
  // The markup keys of the rich entries, by position.
  std::unordered_map<std::size_t, std::string> m_richKeys;
  // Position + 1 of an entry whose key is first of its kind; 0 is empty.
  mutable std::vector<std::uint32_t> m_slots;
  mutable std::size_t m_indexed = 0;
  mutable std::size_t m_slotsUsed = 0;
};

}  // namespace qv::spreadsheet
