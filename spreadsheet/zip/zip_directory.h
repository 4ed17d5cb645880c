#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::spreadsheet {

// One central-directory record with the ZIP64 extra field already applied.
struct ZipDirectoryRecord {
  std::string name;  // UTF-8
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t crc32 = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t uncompressedSize = 0;
  std::uint64_t localHeaderOffset = 0;
  // Filled by readCentralDirectory from the local header: where the
  // compressed bytes start.
  std::uint64_t dataOffset = 0;
};

// Finds the end-of-central-directory record (ZIP64 when present) and reads
// every record in directory order, checking that each entry's local header
// and compressed data lie inside the bytes. Throws ExcelArchiveException.
std::vector<ZipDirectoryRecord> readCentralDirectory(std::string_view bytes);

}  // namespace qv::spreadsheet
