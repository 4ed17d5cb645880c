/*
 * Reads a ZIP archive's central directory into records, working from the end of the data
 * backwards. The end record, or the ZIP64 one when its locator is present, gives the directory's
 * range; each entry in it is then parsed, widened by its ZIP64 extra field and matched with its
 * local header to find where its data starts. Reader does not check ranges itself, so each step
 * must prove its range with fits() or an equal test before it reads. Anything inconsistent ends in
 * an ExcelArchiveException.
 */
#include "spreadsheet/zip/zip_directory.h"

#include <algorithm>

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/zip/cp437.h"

namespace qv::spreadsheet {

namespace {

// Signatures are written as Reader::u32 returns them, so the bytes in the data run the other way:
// 0x06054b50 is stored as 50 4b 05 06.
constexpr std::uint32_t kEndOfDirectorySignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kDirectoryEntrySignature = 0x02014b50;
constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;

// These are the sizes of the fixed parts only; names, extra fields and comments follow them and
// are added from their own length fields.
constexpr std::size_t kEndOfDirectorySize = 22;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kZip64EndSize = 56;
constexpr std::size_t kDirectoryEntrySize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kMaxCommentSize = 0xFFFF;

constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint16_t kUtf8NameFlag = 1u << 11;

[[noreturn]] void fail(const std::string& message) { throw ExcelArchiveException(message); }

// True when [offset, offset + length) lies within [0, limit), without overflow.
bool fits(std::uint64_t offset, std::uint64_t length, std::uint64_t limit) {
  // The first test keeps the subtraction from wrapping. Adding instead could wrap: offset 10 and
  // length 2^64 - 1 sum to 9, which would seem to fit.
  return offset <= limit && length <= limit - offset;
}

// Little-endian reads at a position the caller has bounds-checked.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

  std::uint16_t u16(std::uint64_t at) const { return static_cast<std::uint16_t>(byte(at) | byte(at + 1) << 8); }
  std::uint32_t u32(std::uint64_t at) const {
    return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
  }
  std::uint64_t u64(std::uint64_t at) const {
    return static_cast<std::uint64_t>(u32(at)) | static_cast<std::uint64_t>(u32(at + 4)) << 32;
  }
  // The view points into the archive's bytes, so whatever must outlive them has to be copied, as
  // the record names are.
  std::string_view slice(std::uint64_t at, std::uint64_t length) const { return m_bytes.substr(at, length); }
  std::uint64_t size() const { return m_bytes.size(); }

 private:
  // char may be signed; without the cast to uint8_t a byte of 0xFF would widen to 0xFFFFFFFF and
  // spoil the values combined from it.
  std::uint32_t byte(std::uint64_t at) const { return static_cast<std::uint8_t>(m_bytes[at]); }
  std::string_view m_bytes;
};

// The directory's place as either kind of end record states it; locateDirectory checks it before
// anyone reads through it.
struct DirectoryLocation {
  std::uint64_t entryCount = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::uint64_t end = 0;  // where the end records begin: the directory may not reach past it
};

// The last end record whose comment fits in the bytes: a comment may itself
// hold the signature, so the search runs from the end.
std::uint64_t findEndOfDirectory(const Reader& in) {
  if (in.size() < kEndOfDirectorySize) fail("The data is too short to be a ZIP archive.");
  std::uint64_t last = in.size() - kEndOfDirectorySize;
  std::uint64_t first = last > kMaxCommentSize ? last - kMaxCommentSize : 0;
  // Comparing before decrementing visits every position from last down to first, even when first
  // is 0. Data of exactly 22 bytes has only position 0 to try.
  for (std::uint64_t at = last + 1; at-- > first;) {
    // The comment length must fit in the bytes behind the record: with last at 100, a record at 90
    // may claim at most 10. Fewer is accepted, so trailing bytes are tolerated.
    if (in.u32(at) == kEndOfDirectorySignature && in.u16(at + 20) <= last - at) return at;
  }
  fail("No end of central directory record was found: the data is not a ZIP archive.");
}

DirectoryLocation readZip64End(const Reader& in, std::uint64_t locatorAt) {
  if (in.u32(locatorAt + 4) != 0 || in.u32(locatorAt + 16) > 1) {
    fail("Split (multi-volume) ZIP archives are not supported.");
  }
  std::uint64_t at = in.u64(locatorAt + 8);
  // The record must end before its locator, which also proves the reads up to offset 56 below.
  if (!fits(at, kZip64EndSize, locatorAt) || in.u32(at) != kZip64EndSignature) {
    fail("The ZIP64 end of central directory record is missing or damaged.");
  }
  if (in.u32(at + 16) != 0 || in.u32(at + 20) != 0) fail("Split (multi-volume) ZIP archives are not supported.");
  // The record stores the size before the offset, while DirectoryLocation takes the offset first,
  // hence 48 before 40.
  return {in.u64(at + 32), in.u64(at + 48), in.u64(at + 40), at};
}

DirectoryLocation locateDirectory(const Reader& in) {
  std::uint64_t endAt = findEndOfDirectory(in);
  DirectoryLocation location;
  // The size test keeps the subtraction from wrapping when the end record sits near the start of
  // the data.
  if (endAt >= kZip64LocatorSize && in.u32(endAt - kZip64LocatorSize) == kZip64LocatorSignature) {
    location = readZip64End(in, endAt - kZip64LocatorSize);
  } else {
    if (in.u16(endAt + 4) != 0 || in.u16(endAt + 6) != 0) fail("Split (multi-volume) ZIP archives are not supported.");
    location = {in.u16(endAt + 10), in.u32(endAt + 16), in.u32(endAt + 12), endAt};
  }
  if (!fits(location.offset, location.size, location.end)) {
    fail("The ZIP central directory lies outside the data: the archive is truncated or damaged.");
  }
  // An entry takes at least 46 bytes, so a directory of 460 bytes can hold 10 at most. This also
  // bounds the reserve() in readCentralDirectory, which would otherwise follow any count the data
  // claims.
  if (location.entryCount > location.size / kDirectoryEntrySize) {
    fail("The ZIP central directory is shorter than its entry count: the archive is damaged.");
  }
  return location;
}

// Replaces the 32-bit fields that are saturated with the values of the
// ZIP64 extra field, which holds them in this fixed order.
void applyZip64Extra(const Reader& in, std::uint64_t extraAt, std::uint64_t extraSize, ZipDirectoryRecord& record) {
  const std::uint64_t end = extraAt + extraSize;
  for (std::uint64_t at = extraAt; at + 4 <= end;) {
    std::uint16_t id = in.u16(at);
    std::uint16_t size = in.u16(at + 2);
    std::uint64_t dataAt = at + 4;
    if (!fits(dataAt, size, end)) break;
    if (id == kZip64ExtraId) {
      std::uint64_t field = dataAt;
      // Only saturated fields have a value in the block, so the position moves on only when one is
      // taken. If just the header offset is saturated, its value is the first 8 bytes; calling
      // take in another order would mix up the values.
      auto take = [&](std::uint64_t& value) {
        if (value != 0xFFFFFFFFu) return;
        if (!fits(field, 8, dataAt + size)) fail("A ZIP64 extra field is shorter than its entry needs.");
        value = in.u64(field);
        field += 8;
      };
      take(record.uncompressedSize);
      take(record.compressedSize);
      take(record.localHeaderOffset);
      return;
    }
    at = dataAt + size;
  }
}

void locateData(const Reader& in, std::uint64_t directoryOffset, ZipDirectoryRecord& record) {
  std::uint64_t at = record.localHeaderOffset;
  // Headers and data must end before the central directory starts, so its offset is the limit, not
  // the end of the bytes.
  if (!fits(at, kLocalHeaderSize, directoryOffset) || in.u32(at) != kLocalHeaderSignature) {
    fail("The local header of ZIP entry \"" + record.name + "\" is missing or damaged.");
  }
  // The local name and extra field may differ in length from the central ones.
  std::uint64_t dataAt = at + kLocalHeaderSize + in.u16(at + 26) + in.u16(at + 28);
  if (!fits(dataAt, record.compressedSize, directoryOffset)) {
    fail("The data of ZIP entry \"" + record.name + "\" lies outside the archive: it is truncated or damaged.");
  }
  record.dataOffset = dataAt;
}

}  // namespace

std::vector<ZipDirectoryRecord> readCentralDirectory(std::string_view bytes) {
  Reader in(bytes);
  DirectoryLocation location = locateDirectory(in);
  const std::uint64_t end = location.offset + location.size;

  std::vector<ZipDirectoryRecord> records;
  records.reserve(location.entryCount);
  std::uint64_t at = location.offset;
  for (std::uint64_t i = 0; i < location.entryCount; ++i) {
    if (!fits(at, kDirectoryEntrySize, end) || in.u32(at) != kDirectoryEntrySignature) {
      fail("A ZIP central directory entry is damaged.");
    }
    std::uint16_t nameSize = in.u16(at + 28);
    std::uint16_t extraSize = in.u16(at + 30);
    std::uint16_t commentSize = in.u16(at + 32);
    std::uint64_t nameAt = at + kDirectoryEntrySize;
    // The sum is made in 64 bits and covers all three variable parts, so the slices below and the
    // step to the next entry stay inside the directory.
    if (!fits(nameAt, std::uint64_t{nameSize} + extraSize + commentSize, end)) {
      fail("A ZIP central directory entry runs past the directory.");
    }
    ZipDirectoryRecord record;
    record.flags = in.u16(at + 8);
    record.method = in.u16(at + 10);
    record.crc32 = in.u32(at + 16);
    record.compressedSize = in.u32(at + 20);
    record.uncompressedSize = in.u32(at + 24);
    record.localHeaderOffset = in.u32(at + 42);
    std::string_view rawName = in.slice(nameAt, nameSize);
    // Names are lookup keys only: UTF-8 when flagged, else code page 437.
    record.name = (record.flags & kUtf8NameFlag) ? std::string(rawName) : cp437ToUtf8(rawName);
    // The order matters: locateData needs the widened size and offset, and its messages need the
    // name.
    applyZip64Extra(in, nameAt + nameSize, extraSize, record);
    locateData(in, location.offset, record);
    records.push_back(std::move(record));
    at = nameAt + nameSize + extraSize + commentSize;
  }
  return records;
}

}  // namespace qv::spreadsheet
