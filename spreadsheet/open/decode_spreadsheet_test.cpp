#include "spreadsheet/open/decode_spreadsheet.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xls/biff_test_builder.h"
#include "spreadsheet/xlsx/test_package.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

using namespace testing;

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
          throw;
        }
      },
      ExcelArchiveException);
}

}  // namespace
}  // namespace qv::spreadsheet
