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

// True when the bytes begin with the compound file signature.
bool isCompoundFile(std::string_view bytes);

// Reads the header, the FAT, the directory and the mini FAT.
CompoundFile openCompoundFile(std::string_view bytes);

// The bytes of the first stream entry whose name equals the name when both
// are lower-cased; none when there is no such entry.
std::optional<std::string> readCompoundStream(const CompoundFile& file, std::string_view name);

}  // namespace qv::spreadsheet
