/*
 * Checks that the leading bytes and the container's contents, not a file name, decide how a file
 * is read or refused. Small files are built in memory, passed to decodeSpreadsheet, and judged by
 * the text of their first cell, by the exact error message or by the kind of refusal.
 */
#include "spreadsheet/open/decode_spreadsheet.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xls/biff_test_builder.h"
#include "spreadsheet/xlsx/test_package.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

using namespace testing;

// Needs a workbook whose first sheet has text in A1: the cell pointer is used unchecked, and
// std::get throws for other content.
std::string firstText(Workbook& workbook) {
  const SheetCell* cell = sheetsByName(workbook).front()->findCell(0, 0);
  return std::get<TextContent>(*cell->content).value.toString();
}

TEST(DecodeSpreadsheet, ContentDecidesTheReader) {
  std::string xls = xlsFile(workbookStream("", {{"Old", labelRecord(0, 0, "from xls")}}));
  auto fromXls = decodeSpreadsheet(xls);
  EXPECT_EQ(firstText(*fromXls), "from xls");

  TestPackage package;
  package.sheet("New", worksheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>from xlsx</t></is></c></row>"));
  auto fromXlsx = decodeSpreadsheet(package.build());
  EXPECT_EQ(firstText(*fromXlsx), "from xlsx");
}

TEST(DecodeSpreadsheet, OtherBytesGetTheZipError) {
  // The last input is only the first half of the eight-byte compound file signature, so it goes on
  // to the ZIP reader like the plain text and the empty string.
  for (std::string bytes : {std::string("name,number\nAna,7\n"), std::string(), std::string("\xD0\xCF\x11\xE0", 4)}) {
    try {
      decodeSpreadsheet(bytes);
      FAIL() << "no failure";
    } catch (const ExcelArchiveException& error) {
      EXPECT_EQ(error.message(), "Not a valid .xlsx file: the data could not be read as a ZIP archive.");
    }
  }
  // A compound file that is no workbook never reaches the ZIP reader.
  EXPECT_THROW(
      {
        try {
          decodeSpreadsheet(buildCfb({.entries = {{"WordDocument", "text"}}}).bytes);
        } catch (const ExcelArchiveException& error) {
          EXPECT_EQ(error.message(), "Not an Excel file: the OLE2 container has no Workbook stream.");
          // Rethrown because EXPECT_THROW has to see the exception leave the block; the inner
          // catch is there only to compare the message.
          throw;
        }
      },
      ExcelArchiveException);
}

UnsupportedWorkbookKind refusedKind(const std::string& bytes) {
  try {
    decodeSpreadsheet(bytes);
  } catch (const UnsupportedWorkbookException& error) {
    return error.kind();
  }
  // ADD_FAILURE records the failure and goes on, which a function with a return value needs; FAIL
  // would return without one. An exception of another type passes through to the test.
  ADD_FAILURE() << "not refused as unsupported";
  return {};
}

// Workbooks the engine recognises but does not read are refused as what
// they are, not as damaged or foreign files.
TEST(DecodeSpreadsheet, UnsupportedWorkbooksSayWhatTheyAre) {
  // The explicit length keeps the zero bytes, at which a plain literal would end. Read
  // little-endian, this is id 0x0009 with length 4, the shortest length accepted.
  const std::string biff2 = std::string("\x09\x00\x04\x00\x02\x00\x10\x00", 8) + "rest of the file";
  const std::string biff4 = std::string("\x09\x04\x06\x00\x00\x00\x10\x00\x00\x00", 10);
  EXPECT_EQ(refusedKind(biff2), UnsupportedWorkbookKind::excel4OrOlder);
  EXPECT_EQ(refusedKind(biff4), UnsupportedWorkbookKind::excel4OrOlder);
  EXPECT_TRUE(looksLikeSpreadsheet(biff4));
  EXPECT_FALSE(looksLikeSpreadsheet("player_name,email\n"));

  // There is no Workbook stream here either, yet the refusal must name the password protection and
  // not the absent stream.
  const std::string encrypted =
      buildCfb({.entries = {{"EncryptionInfo", std::string(64, '\x01')}, {"EncryptedPackage", "sealed"}}}).bytes;
  EXPECT_EQ(refusedKind(encrypted), UnsupportedWorkbookKind::passwordProtected);

  // The version field reads 0x0500 where bofRecord writes 0x0600 by default, and the stream is
  // named Book.
  const std::string excel95 =
      xlsFile(record(0x0809, std::string("\x00\x05\x05\x00", 4) + std::string(4, '\0')) + record(0x000A, ""), "Book");
  EXPECT_EQ(refusedKind(excel95), UnsupportedWorkbookKind::excel95);
}

}  // namespace
}  // namespace qv::spreadsheet
