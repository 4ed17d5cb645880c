#include "spreadsheet/xls/continued_reader.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xls/biff_records.h"
#include "spreadsheet/xls/biff_test_builder.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

using namespace testing;

std::string messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ExcelFormatException& error) {
    EXPECT_EQ(error.part(), "Workbook");
    return error.message();
  }
  return "no failure";
}

// The record at the start of the stream with every CONTINUE after it; the
// reader views the caller's stream.
ContinuedReader readerOver(const std::string& stream) {
  BiffCursor cursor{stream, 0};
  BiffRecord first = readRecord(cursor);
  return readWithContinues(cursor, first);
}

TEST(BiffRecords, RecordsAndTruncation) {
  std::string stream = record(0x0203, "abc") + record(0x003C, "de") + record(0x0001, "");
  BiffCursor cursor{stream, 0};
  EXPECT_EQ(peekRecordId(cursor), 0x0203);
  BiffRecord number = readRecord(cursor);
  EXPECT_EQ(number.data, "abc");
  ContinuedReader rest = readWithContinues(cursor, number);
  rest.skipBytes(3);
  EXPECT_EQ(rest.readByte(), 'd');
  EXPECT_EQ(rest.readByte(), 'e');
  EXPECT_EQ(peekRecordId(cursor), 0x0001);
  readRecord(cursor);
  EXPECT_EQ(peekRecordId(cursor), -1);

  // A length of 100 with 60 bytes left; the id reads in lower-case hex.
  std::string cut = u16(0x00FC) + u16(100) + std::string(60, 'x');
  BiffCursor short_{cut, 0};
  EXPECT_EQ(messageOf([&] { readRecord(short_); }), "Truncated .xls record 0xfc.");
  // A record ending before the fields read from it fails the same way.
  BiffRecord tiny{0x0203, "ab"};
  EXPECT_EQ(messageOf([&] { tiny.u16At(2); }), "Truncated .xls record 0x203.");
}

TEST(ContinuedReader, NumbersStraddlePieces) {
  ContinuedReader in({std::string_view("\x01"), std::string_view(""), std::string_view("\x02\x03\x04\x05", 4)});
  EXPECT_EQ(in.readUInt16(), 0x0201);
  EXPECT_EQ(in.readUInt16(), 0x0403);
  EXPECT_EQ(messageOf([&] { in.readUInt16(); }), "Truncated .xls string data.");
}

TEST(ContinuedReader, CharactersContinueWithFreshOptionFlags) {
  // "ab" one-byte, then a CONTINUE whose option byte switches to two-byte
  // characters for "cd".
  std::string stream = record(0x00FC, u16(4) + u8(0) + "ab") + record(0x003C, u8(1) + characters("cd", true));
  EXPECT_EQ(readerOver(stream).readUnicodeString(), "abcd");

  // A header that ends its record: the characters begin the CONTINUE, with
  // no option byte of their own.
  std::string atStart = record(0x00FC, u16(3) + u8(0)) + record(0x003C, "xyz");
  EXPECT_EQ(readerOver(atStart).readUnicodeString(), "xyz");

  // A two-byte character whose bytes lie in two pieces.
  std::string split = record(0x00FC, u16(2) + u8(1) + "a") + record(0x003C, u8(1) + "\0b\0");
  EXPECT_EQ(messageOf([&] { readerOver(split).readUnicodeString(); }), "Malformed .xls string continuation.");
}

TEST(ContinuedReader, TwoByteTextIsUtf8WithSurrogatePairs) {
  std::string units = u16(0x00E9) + u16(0xD83D) + u16(0xDE00) + u16(0xDC00);
  ContinuedReader in({std::string_view(units)});
  EXPECT_EQ(in.readCharacters(4, true), "\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD");
  std::string latin = "\xE9";
  ContinuedReader byteText({std::string_view(latin)});
  EXPECT_EQ(byteText.readCharacters(1, false), "\xC3\xA9");
}

TEST(ContinuedReader, RichAndExtendedStringsSkipTheirExtras) {
  std::string rich = u16(2) + u8(0x08) + u16(2) + "hi" + std::string(8, 'r');
  std::string extended = u16(3) + u8(0x04) + u32(10) + "ext" + std::string(10, 'e');
  std::string plain = u16(1) + u8(0) + "z";
  std::string data = rich + extended + plain;
  ContinuedReader in({std::string_view(data)});
  EXPECT_EQ(in.readRichString(), "hi");
  EXPECT_EQ(in.readRichString(), "ext");
  EXPECT_EQ(in.readRichString(), "z");
  EXPECT_EQ(messageOf([&] { in.readRichString(); }), "Truncated .xls string data.");
}

}  // namespace
}  // namespace qv::spreadsheet
