/*
 * Steps through a stream record by record and turns damage into exceptions. Callers peek at an id,
 * read the record, which moves the cursor past it, and may then gather the CONTINUE records that
 * follow.
 */
#include "spreadsheet/xls/biff_records.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xls/continued_reader.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace qv::spreadsheet {

void failXls(const std::string& message) { throw ExcelFormatException(message, "Workbook"); }

// An id of 16 bits takes at most four hex digits, so the buffer suffices. to_chars writes no
// terminator, hence the explicit end.
void failTruncatedRecord(std::uint16_t id) {
  char hex[8];
  auto end = std::to_chars(hex, hex + sizeof hex, id, 16).ptr;
  failXls("Truncated .xls record 0x" + std::string(hex, end) + ".");
}

double BiffRecord::doubleAt(std::size_t offset) const {
  if (offset + 8 > data.size()) failTruncatedRecord(id);
  std::uint64_t bits = static_cast<std::uint64_t>(u32At(offset)) | static_cast<std::uint64_t>(u32At(offset + 4)) << 32;
  return std::bit_cast<double>(bits);
}

int peekRecordId(const BiffCursor& cursor) {
  if (!cursor.hasRecordHeader()) return -1;
  return cursor.stream.u16At(cursor.position);
}

BiffRecord readRecord(BiffCursor& cursor) {
  const BiffStream& stream = cursor.stream;
  std::size_t at = cursor.position;
  const std::uint16_t id = stream.u16At(at);
  const std::size_t length = stream.u16At(at + 2);
  // Subtracting cannot wrap, since the caller has made sure of four header bytes. The cursor moves
  // only after this check.
  if (length > stream.size() - at - 4) failTruncatedRecord(id);
  cursor.position = at + 4 + length;
  return BiffRecord{id, stream.bytes(at + 4, length)};
}

// The cursor must stand just past the record, where readRecord leaves it.
ContinuedReader readWithContinues(BiffCursor& cursor, const BiffRecord& record) {
  std::vector<std::string_view> pieces{record.data};
  while (peekRecordId(cursor) == kContinueRecord) pieces.push_back(readRecord(cursor).data);
  return ContinuedReader(std::move(pieces));
}

ContinuedReader singleRecordReader(const BiffRecord& record) { return ContinuedReader({record.data}); }

}  // namespace qv::spreadsheet
