/*
 * Composes test files as strings, from the inside out. Number helpers write little-endian bytes,
 * string helpers add a count and a flag, and the record functions put an id and length before the
 * fields. workbookStream then lays the records out as globals followed by sheets, and xlsFile puts
 * the stream into a container. Field values are mostly written as given, so a test can also make
 * records that a reader should refuse.
 */
#pragma once

// Builds BIFF8 records and Workbook streams byte by byte in tests, and wraps
// them in a compound file: the layouts (CONTINUE splits, short records, odd
// flags) that no writer makes on request.

#include "spreadsheet/cfb/cfb_test_builder.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::spreadsheet::testing {

inline std::string u8(unsigned value) { return std::string(1, static_cast<char>(value)); }
// Low byte first: u16(0x0809) gives the bytes 09 08. Bits above the sixteenth are dropped.
inline std::string u16(unsigned value) { return u8(value & 0xFF) + u8((value >> 8) & 0xFF); }
inline std::string u32(std::uint32_t value) { return u16(value & 0xFFFF) + u16(value >> 16); }
inline std::string f64(double value) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  return u32(static_cast<std::uint32_t>(bits)) + u32(static_cast<std::uint32_t>(bits >> 32));
}

// The length field has 16 bits, so data must stay below 65536 bytes. Nothing is split here: a test
// that wants CONTINUE records builds them itself.
inline std::string record(std::uint16_t id, const std::string& data) {
  return u16(id) + u16(static_cast<unsigned>(data.size())) + data;
}

// One-byte characters unless twoByte; text is ASCII.
inline std::string characters(const std::string& text, bool twoByte) {
  if (!twoByte) return text;
  std::string units;
  for (char c : text) units += u16(static_cast<unsigned char>(c));
  return units;
}
// The count is one byte and counts characters, not bytes, so text can have at most 255 of them.
// "ab" as two-byte text gives 02 01 61 00 62 00.
inline std::string shortString(const std::string& text, bool twoByte = false) {
  return u8(static_cast<unsigned>(text.size())) + u8(twoByte ? 1 : 0) + characters(text, twoByte);
}
// As shortString, but with a count of two bytes.
inline std::string unicodeString(const std::string& text, bool twoByte = false) {
  return u16(static_cast<unsigned>(text.size())) + u8(twoByte ? 1 : 0) + characters(text, twoByte);
}

// The defaults begin the globals; workbookStream passes type 0x0010 for a sheet. The twelve zero
// bytes fill the data up to 16 bytes.
inline std::string bofRecord(unsigned version = 0x0600, unsigned type = 0x0005) {
  return record(0x0809, u16(version) + u16(type) + std::string(12, '\0'));
}
inline std::string eofRecord() { return record(0x000A, ""); }

inline std::string fontRecord(const std::string& name, unsigned height = 200, bool bold = false, bool italic = false,
                              unsigned underline = 0, unsigned color = 0x7FFF) {
  // Italic is a flag bit, while bold is written as a weight, 700 against 400.
  return record(0x0031, u16(height) + u16(italic ? 0x02 : 0) + u16(color) + u16(bold ? 700 : 400) + u16(0) +
                            u8(underline) + u8(0) + u8(0) + u8(0) + shortString(name));
}

struct XfFields {
  unsigned font = 0;
  unsigned format = 0;
  unsigned horizontal = 0;
  bool wrap = false;
  unsigned vertical = 2;
  unsigned rotation = 0;
  unsigned lineStyles = 0;  // left, right, top, bottom in 4-bit fields
  unsigned leftColor = 0, rightColor = 0, topColor = 0, bottomColor = 0;
  unsigned fillPattern = 0;
  unsigned foreColor = 64, backColor = 65;
};
inline std::string xfRecord(const XfFields& xf) {
  // Top color takes bits 0 to 6, bottom color bits 7 to 13 and the fill pattern bits 26 to 31. The
  // masks keep a value too large for its field from spilling into the next one.
  std::uint32_t colors = (xf.topColor & 0x7F) | (xf.bottomColor & 0x7F) << 7 | (xf.fillPattern & 0x3F) << 26;
  // The alignment byte holds the horizontal value in its low three bits, wrap in bit 3 and the
  // vertical value from bit 4 up: the defaults give 0x20, and 0x28 with wrap. The horizontal value
  // is not masked, so it must stay below 8. The default fill colors pack as 64 | 65 << 7, which is
  // 0x20C0.
  return record(0x00E0, u16(xf.font) + u16(xf.format) + u16(0x0001) +
                            u8(xf.horizontal | (xf.wrap ? 0x08 : 0) | xf.vertical << 4) + u8(xf.rotation) + u16(0) +
                            u16(xf.lineStyles) + u16((xf.leftColor & 0x7F) | (xf.rightColor & 0x7F) << 7) +
                            u32(colors) + u16((xf.foreColor & 0x7F) | (xf.backColor & 0x7F) << 7));
}

inline std::string formatRecord(unsigned index, const std::string& code) {
  return record(0x041E, u16(index) + unicodeString(code));
}

// SST of one-byte strings in one record.
inline std::string sstRecord(const std::vector<std::string>& strings) {
  // The total and the unique count are both the number of strings given, however many cells refer
  // to them. A cell's index is the zero-based place in this list.
  std::string data = u32(static_cast<std::uint32_t>(strings.size())) + u32(static_cast<std::uint32_t>(strings.size()));
  for (const std::string& text : strings) data += unicodeString(text);
  return record(0x00FC, data);
}

// Cell records: row, column and XF index first.
inline std::string cellHead(unsigned row, unsigned column, unsigned xf) { return u16(row) + u16(column) + u16(xf); }
inline std::string numberRecord(unsigned row, unsigned column, double value, unsigned xf = 0) {
  return record(0x0203, cellHead(row, column, xf) + f64(value));
}
// The caller passes the RK value already encoded; it is written as it stands.
inline std::string rkRecord(unsigned row, unsigned column, std::uint32_t rk, unsigned xf = 0) {
  return record(0x027E, cellHead(row, column, xf) + u32(rk));
}
inline std::string labelSstRecord(unsigned row, unsigned column, std::uint32_t index, unsigned xf = 0) {
  return record(0x00FD, cellHead(row, column, xf) + u32(index));
}
inline std::string labelRecord(unsigned row, unsigned column, const std::string& text, unsigned xf = 0) {
  return record(0x0204, cellHead(row, column, xf) + unicodeString(text));
}
// The last byte tells how to read the value: 0 for a boolean, 1 for an error code.
inline std::string boolErrRecord(unsigned row, unsigned column, unsigned value, bool error, unsigned xf = 0) {
  return record(0x0205, cellHead(row, column, xf) + u8(value) + u8(error ? 1 : 0));
}
inline std::string blankRecord(unsigned row, unsigned column, unsigned xf) {
  return record(0x0201, cellHead(row, column, xf));
}

// A FORMULA record with a numeric cached result.
inline std::string formulaRecord(unsigned row, unsigned column, double cached, const std::string& tokens,
                                 const std::string& extra = "", unsigned xf = 0) {
  // The length before the tokens counts the tokens alone; extra comes after them, outside that
  // count.
  return record(0x0006, cellHead(row, column, xf) + f64(cached) + u16(0) + u32(0) +
                            u16(static_cast<unsigned>(tokens.size())) + tokens + extra);
}
// A FORMULA record whose cached result is not a number: kind 0 string, 1
// boolean, 2 error, 3 empty.
inline std::string formulaRecordWithResult(unsigned row, unsigned column, unsigned kind, unsigned value,
                                           const std::string& tokens, unsigned xf = 0) {
  // Takes the same eight bytes as a cached double. The closing 0xFFFF marks the result as no
  // number, since a double with those top bits would be a NaN. A cached TRUE is 01 00 01 00 00 00
  // FF FF. For kind 0 the text is not in here; it goes into a stringRecord after the formula.
  std::string result = u8(kind) + u8(0) + u8(value) + u8(0) + u16(0) + u16(0xFFFF);
  return record(0x0006, cellHead(row, column, xf) + result + u16(0) + u32(0) +
                            u16(static_cast<unsigned>(tokens.size())) + tokens);
}
// The token in a cell that takes its formula from a shared or array formula; row and column name
// the cell that formula is found by.
inline std::string tExp(unsigned row, unsigned column) { return u8(0x01) + u16(row) + u16(column); }
inline std::string sharedFormulaRecord(unsigned firstRow, unsigned lastRow, unsigned firstColumn, unsigned lastColumn,
                                       const std::string& tokens, const std::string& extra = "") {
  // Rows take two bytes but columns only one, so columns must stay below 256.
  return record(0x04BC, u16(firstRow) + u16(lastRow) + u8(firstColumn) + u8(lastColumn) + u8(0) + u8(1) +
                            u16(static_cast<unsigned>(tokens.size())) + tokens + extra);
}
inline std::string arrayRecord(unsigned firstRow, unsigned lastRow, unsigned firstColumn, unsigned lastColumn,
                               const std::string& tokens, const std::string& extra = "") {
  return record(0x0221, u16(firstRow) + u16(lastRow) + u8(firstColumn) + u8(lastColumn) + u16(0) + u32(0) +
                            u16(static_cast<unsigned>(tokens.size())) + tokens + extra);
}
inline std::string stringRecord(const std::string& text) { return record(0x0207, unicodeString(text)); }

struct BiffSheet {
  std::string name;
  std::string records;  // between the sheet's BOF and EOF
  unsigned visibility = 0;
  unsigned type = 0;
};

// The globals (BOF, the given records, one BOUNDSHEET per sheet, EOF), then
// each sheet's substream at the offset its BOUNDSHEET names.
inline std::string workbookStream(const std::string& globals, const std::vector<BiffSheet>& sheets) {
  // The record's size depends on the sheet's name and not on the offset, so it can be measured
  // with offset 0 before the real offsets are known.
  auto boundSheet = [](std::uint32_t offset, const BiffSheet& sheet) {
    return record(0x0085, u32(offset) + u8(sheet.visibility) + u8(sheet.type) + shortString(sheet.name));
  };
  // The first sheet begins where the globals end. With no extra globals and one sheet named "Old",
  // that is 20 bytes of BOF, 4 of EOF and 15 of BOUNDSHEET: offset 39.
  std::size_t globalsSize = bofRecord().size() + globals.size() + eofRecord().size();
  for (const BiffSheet& sheet : sheets) globalsSize += boundSheet(0, sheet).size();
  std::string head = bofRecord() + globals;
  std::string bodies;
  for (const BiffSheet& sheet : sheets) {
    // The offset has to be taken before this sheet's body is appended, while bodies holds only the
    // sheets before it.
    head += boundSheet(static_cast<std::uint32_t>(globalsSize + bodies.size()), sheet);
    bodies += bofRecord(0x0600, 0x0010) + sheet.records + eofRecord();
  }
  return head + eofRecord() + bodies;
}

// The stream name can be changed for files that keep their workbook under another one, such as
// Book.
inline std::string xlsFile(const std::string& stream, const std::string& streamName = "Workbook") {
  return buildCfb({.entries = {{streamName, stream}}}).bytes;
}

}  // namespace qv::spreadsheet::testing
