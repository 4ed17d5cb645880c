#pragma once

#include "spreadsheet/xls/biff_stream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The record layer of a BIFF8 Workbook stream: 2 bytes id, 2 bytes length,
// then the data. Records are views of the stream, never copies (but for
// the few a stream in pieces has to join, BiffPieces).
namespace qv::spreadsheet {

class ContinuedReader;

inline constexpr std::uint16_t kContinueRecord = 0x003C;
inline constexpr std::uint16_t kBofRecord = 0x0809;
inline constexpr std::uint16_t kEofRecord = 0x000A;

// Raises the ExcelFormatException of a damaged Workbook stream.
[[noreturn]] void failXls(const std::string& message);
// "Truncated .xls record 0x<id>.": for a record whose data runs past the end
// of the stream, or that ends before the fields read from it.
[[noreturn]] void failTruncatedRecord(std::uint16_t id);

struct BiffRecord {
  std::uint16_t id = 0;
  std::string_view data;

  std::size_t size() const { return data.size(); }
  // Little-endian fields at an offset into the data; a field past the
  // record's end raises failTruncatedRecord.
  std::uint8_t byteAt(std::size_t offset) const {
    if (offset >= data.size()) failTruncatedRecord(id);
    return static_cast<std::uint8_t>(data[offset]);
  }
  std::uint16_t u16At(std::size_t offset) const {
    if (offset + 2 > data.size()) failTruncatedRecord(id);
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(data[offset]) |
                                      static_cast<std::uint8_t>(data[offset + 1]) << 8);
  }
  std::uint32_t u32At(std::size_t offset) const {
    if (offset + 4 > data.size()) failTruncatedRecord(id);
    return static_cast<std::uint32_t>(u16At(offset)) | static_cast<std::uint32_t>(u16At(offset + 2)) << 16;
  }
  double doubleAt(std::size_t offset) const;
};

struct BiffCursor {
  BiffStream stream;
  std::size_t position = 0;

  bool hasRecordHeader() const { return stream.size() - position >= 4; }
};

// The id of the record at the position, or -1 when fewer than 4 bytes remain.
int peekRecordId(const BiffCursor& cursor);

// Reads the record at the position and moves past it. The caller has
// checked that a record header remains.
BiffRecord readRecord(BiffCursor& cursor);

// The record's data followed by that of every CONTINUE record directly
// after it; those records are consumed.
ContinuedReader readWithContinues(BiffCursor& cursor, const BiffRecord& record);

// The record's data alone.
ContinuedReader singleRecordReader(const BiffRecord& record);

}  // namespace qv::spreadsheet
