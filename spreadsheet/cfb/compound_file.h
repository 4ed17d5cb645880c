#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The read side of the sector-based compound file container that holds an
// .xls workbook's streams: the whole file in memory, one stream handed out
// by name. Every fault is an ExcelFormatException carrying only its message.
namespace qv::spreadsheet {

struct CompoundDirectoryEntry {
  std::string name;
  // 1 storage, 2 stream, 5 root storage; other values are kept as read.
  std::uint8_t objectType = 0;
  std::uint32_t startSector = 0;
  std::uint32_t streamSize = 0;
};

// Made by openCompoundFile; it refers to the caller's bytes, which must
// outlive it.
struct CompoundFile {
  std::string_view bytes;
  std::uint32_t sectorSize = 512;
  std::uint32_t miniStreamCutoff = 4096;
  // Entry N is the sector after sector N in its chain.
  std::vector<std::uint32_t> fat;
  std::vector<std::uint32_t> miniFat;
  // In the order the entries lie along the directory chain.
  std::vector<CompoundDirectoryEntry> directory;
  // The regular sectors of the mini stream, in chain order.
  std::vector<std::uint32_t> miniStreamSectors;
};

// A stream's bytes: a view of the file's bytes when the stream's sectors
// lie one after another (as writers lay out a large stream), else a copy
// held here.
class CompoundStream {
 public:
  static CompoundStream view(std::string_view bytes) { return CompoundStream(bytes, {}, false); }
  static CompoundStream copy(std::string bytes) { return CompoundStream({}, std::move(bytes), true); }

  std::string_view bytes() const { return m_owned ? std::string_view(m_copy) : m_view; }

 private:
  CompoundStream(std::string_view view, std::string copy, bool owned)
      : m_view(view), m_copy(std::move(copy)), m_owned(owned) {}

  std::string_view m_view;
  std::string m_copy;
  bool m_owned;
};

// True when the bytes begin with the compound file signature.
bool isCompoundFile(std::string_view bytes);

// Reads the header, the FAT, the directory and the mini FAT.
CompoundFile openCompoundFile(std::string_view bytes);

// The bytes of the first stream entry whose name equals the name when both
// are lower-cased, exactly the entry's stream size; none when there is no
// such entry. A view refers to the file's bytes.
std::optional<CompoundStream> readCompoundStream(const CompoundFile& file, std::string_view name);

}  // namespace qv::spreadsheet
