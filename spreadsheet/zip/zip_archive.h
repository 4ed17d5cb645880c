#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "spreadsheet/zip/zip_decompress.h"
#include "spreadsheet/zip/zip_entry_index.h"
#include "spreadsheet/zip/zip_limits.h"

namespace qv::spreadsheet {

// One file of an archive. Its name is a lookup key only, never a file-system
// path. Sizes are as the central directory declares them until the entry is
// read; an entry added in memory is stored and its sizes are exact.
class ZipEntry {
 public:
  const std::string& name() const noexcept { return m_name; }
  std::uint16_t method() const noexcept { return m_method; }
  std::uint64_t compressedSize() const noexcept { return m_compressedSize; }
  std::uint64_t size() const noexcept { return m_size; }
  bool isEncrypted() const noexcept { return m_encrypted; }
  // A folder of the archive (a name ending in "/"), which holds no file.
  bool isDirectory() const noexcept { return !m_name.empty() && m_name.back() == '/'; }

 private:
  friend class ZipArchive;
  friend class ZipEntryReader;

  std::string m_name;
  std::uint16_t m_method = 0;
  bool m_encrypted = false;
  std::uint32_t m_crc32 = 0;
  std::uint64_t m_compressedSize = 0;
  std::uint64_t m_size = 0;
  std::uint64_t m_dataOffset = 0;
  // The decompressed bytes, filled at the first read.
  mutable std::optional<std::string> m_content;
  // Added in memory: m_content is the only copy of the bytes.
  bool m_heldInMemory = false;
};

// A ZIP archive read from bytes in memory. Opening reads the central
// directory only; each entry is decompressed on its first read, checked
// against its CRC-32 and size and against the limits, and kept. Every
// failure is an ExcelArchiveException (entry failures name the entry as
// their part). Not for use from two threads at once.
class ZipArchive;

// An entry's bytes a chunk at a time, for a reader that need not hold them
// whole: checked as ZipArchive::read checks them (the limits while they
// stream, the size and CRC-32 when they end) and not kept. Bytes the
// archive already holds are handed out in chunks of the same size. The
// archive must outlive it.
class ZipEntryReader {
 public:
  ZipEntryReader(const ZipArchive& archive, const ZipEntry& entry);
  ZipEntryReader(const ZipEntryReader&) = delete;
  ZipEntryReader& operator=(const ZipEntryReader&) = delete;

  // The next chunk, valid until the next call; empty once the entry has
  // ended and passed its checks.
  std::string_view next();
  // The next chunk written into room (not empty), for a reader that keeps
  // the bytes there: how many, 0 once the entry has ended and passed its
  // checks. Bytes the archive holds are copied.
  std::size_t next(std::span<char> room);

 private:
  // The entry's end: its checks, or the end of the bytes held.
  void end();

  const ZipArchive& m_archive;
  const ZipEntry& m_entry;
  OutputBound m_bound{};
  std::optional<ZipDecompressor> m_decompressor;
  std::string_view m_held;
  std::uint32_t m_crc32 = 0;
  bool m_ended = false;
};

class ZipArchive {
 public:
  static ZipArchive open(std::string bytes, ZipLimits limits = {});
  // Moved, the entries stay where they are; a copy would index the
  // original's.
  ZipArchive(ZipArchive&&) = default;
  ZipArchive& operator=(ZipArchive&&) = default;
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;
  static ZipArchive open(std::span<const std::uint8_t> bytes, ZipLimits limits = {});

  // Every entry in central-directory order; entries added later follow.
  std::vector<const ZipEntry*> entries() const;

  // Exact, case-sensitive lookup; the first entry of that name when an
  // archive holds the name twice. nullptr when there is none.
  const ZipEntry* find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }
  // The entry of exactly that name, else the first in directory order whose
  // name differs from it only in ASCII letter case; nullptr when neither.
  const ZipEntry* findIgnoringCase(std::string_view name) const;

  // The entry's decompressed bytes (as chars); decompressed once.
  const std::string& read(const ZipEntry& entry) const;
  // The same by name; no entry of that name is an ExcelArchiveException.
  const std::string& read(std::string_view name) const;

  // Drops the entry's cached bytes, for a reader done with a large part;
  // a later read decompresses it again (counted against the budget again).
  // References read() returned for it become invalid. An entry added in
  // memory keeps its bytes, as they have no other copy.
  void release(const ZipEntry& entry) const;

  // Adds an entry held in memory, or replaces the content of the entry of
  // that name (keeping its place in the order).
  void add(std::string name, std::string content);

 private:
  friend class ZipEntryReader;

  ZipArchive(std::string bytes, ZipLimits limits) : m_bytes(std::move(bytes)), m_limits(limits) {}

  std::string decompress(const ZipEntry& entry) const;
  // The bound of decompressing the entry now; refuses an encrypted one.
  OutputBound boundFor(const ZipEntry& entry) const;
  std::string_view compressedBytes(const ZipEntry& entry) const;

  std::string m_bytes;
  ZipLimits m_limits;
  // A deque keeps each entry in place as entries are added, without an
  // allocation per entry.
  std::deque<ZipEntry> m_entries;
  ZipEntryIndex m_byName;
  struct FoldedHash {
    std::size_t operator()(std::string_view name) const noexcept;
  };
  struct FoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const noexcept;
  };
  // Entry name, compared without regard to ASCII case -> first entry of it;
  // the keys view the entries' own names.
  using FoldedIndex = std::unordered_map<std::string_view, const ZipEntry*, FoldedHash, FoldedEqual>;
  // A name without capitals can differ only in case from an entry name that
  // has some (an entry without would have matched exactly), so its lookups
  // need the index of those few entries only; the index of all entries is
  // built for a name with capitals. Each is built at its first use and kept
  // up to date by add() from then on.
  const FoldedIndex& foldedIndex(bool ofAllEntries) const;
  // The folder of every entry name ("" for one at the top), compared
  // without regard to ASCII case: a name in a folder no entry lies in has
  // no entry, which a reader asking for parts a package mostly lacks (a
  // sheet's relationships) learns without a search of every name. The
  // keys view the entries' own names.
  std::unordered_set<std::string_view, FoldedHash, FoldedEqual> m_folders;
  void noteFolder(const ZipEntry& entry);
  // Whether the folder is one of m_folders. A reader of many sheets asks
  // for each sheet's parts in turn, in a folder that holds them and one
  // that does not (their relationships): the last of each is kept, and
  // most answers cost no hash. An added entry may fill the missing one.
  bool holdsFolder(std::string_view folder) const;
  mutable std::optional<std::string> m_lastFolderHeld, m_lastFolderMissing;
  mutable std::optional<FoldedIndex> m_capitalizedByFoldedName;
  mutable std::optional<FoldedIndex> m_byFoldedName;
  mutable std::uint64_t m_decompressedTotal = 0;
};

}  // namespace qv::spreadsheet
