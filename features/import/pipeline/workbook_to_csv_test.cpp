// Workbooks into import text: which sheet and rows are used, and what each
// kind of cell reads as.
#include "features/import/pipeline/workbook_to_csv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "features/import/csv/csv_reader.h"
#include "features/import/pipeline/cell_text.h"
#include "features/import/pipeline/import_file_error.h"
#include "features/import/pipeline/import_file_text.h"
#include "spreadsheet/model/worksheet.h"
#include "spreadsheet/xls/biff_test_builder.h"

namespace qv::importing {
namespace {

using ::testing::ElementsAre;

// The import feature's fixtures sit in features/import/testdata.
std::string fixture(const std::string& name) {
  // The two erases strip "/testdata" and then "/pipeline", leaving the import folder, to which the
  // next line adds its own testdata.
  std::string folder = QV_SOURCE_DIR "/features/import/pipeline/testdata";
  folder.erase(folder.rfind('/'));
  folder.erase(folder.rfind('/'));
  // Binary mode keeps newline translation from altering the workbook's bytes on platforms that do
  // it.
  std::ifstream file(folder + "/testdata/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The code workbookToCsv fails with. An exception of another type is not caught and fails the test
// by itself.
ImportFileErrorCode failureOf(const std::string& bytes) {
  try {
    workbookToCsv(bytes);
  } catch (const ImportFileError& error) {
    return error.code();
  }
  // ADD_FAILURE does not stop the function, so a value must follow; workbookToCsv never throws
  // unreadableFile, so the caller's comparison fails as well.
  ADD_FAILURE() << "no ImportFileError";
  return ImportFileErrorCode::unreadableFile;
}

TEST(WorkbookToCsvTest, SheetRowsKeepTheirLineNumbersAndCellsReadAsText) {
  const std::string text = workbookToCsv(fixture("header_row3.xlsx"));
  // Reading the CSV back checks the line numbers as a flow would see them, not just the text
  // written.
  const CsvDocument document = readCsv(text);
  EXPECT_THAT(document.headers, ElementsAre("player_name", "email", "jersey_number", "position", "joined", "kickoff",
                                            "paid", "updated", "ratio", "tiny"));
  ASSERT_EQ(document.rows.size(), 2u);
  const CsvRow& first = document.rows[0];
  EXPECT_EQ(first.line, 4) << "the header is on the sheet's row 3";
  EXPECT_EQ(first.value("player_name"), "Avery Stone") << "a line break inside a cell is one space";
  EXPECT_EQ(first.value("jersey_number"), "14") << "a whole decimal has no point";
  EXPECT_EQ(first.value("position"), "Center");
  EXPECT_EQ(first.value("joined"), "2024-03-05T00:00:00.000");
  EXPECT_EQ(first.value("kickoff"), "18:30:00.000000");
  EXPECT_EQ(first.value("paid"), "true");
  EXPECT_EQ(first.value("updated"), "2024-03-05T12:00:00.000");
  EXPECT_EQ(first.value("ratio"), "2.5");
  EXPECT_EQ(first.value("tiny"), "1e-7");
  EXPECT_EQ(document.rows[1].line, 6) << "an empty row in between stays a line";
  EXPECT_EQ(document.rows[1].value("position"), "") << "a formula reads as empty";
  // The inner find gives the first line's end and the outer one the second's, so the substring is
  // exactly two lines. Ten columns make nine commas on each.
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1), ",,,,,,,,,\n,,,,,,,,,\n")
      << "every row padded to the widest";
}

TEST(WorkbookToCsvTest, TheFirstSheetWithTextIsUsed) {
  // A sheet whose cells all give "" is passed over, and the next one in order is tried.
  EXPECT_EQ(workbookToCsv(fixture("second_sheet.xlsx")), "player_name,email\nCasey Lin,casey@example.com\n");
}

TEST(WorkbookToCsvTest, WorkbooksWithoutTextAndBytesThatAreNoWorkbookFail) {
  // The workbook opens, but formulas give no text, so no sheet is chosen and the loop runs out.
  EXPECT_EQ(failureOf(fixture("formulas_only.xlsx")), ImportFileErrorCode::emptyWorkbook);
  // Calling workbookToCsv directly skips the content check in importFileText, so plain CSV and no
  // bytes at all both reach the decoder, whose exception becomes unreadableWorkbook.
  EXPECT_EQ(failureOf("player_name,email\n"), ImportFileErrorCode::unreadableWorkbook);
  EXPECT_EQ(failureOf(""), ImportFileErrorCode::unreadableWorkbook);
  // A ZIP archive keeps its directory at the end, so the first half alone cannot be opened.
  std::string cut = fixture("second_sheet.xlsx");
  cut.resize(cut.size() / 2);
  EXPECT_EQ(failureOf(cut), ImportFileErrorCode::unreadableWorkbook);
  EXPECT_STREQ(ImportFileError(ImportFileErrorCode::emptyWorkbook).what(), "That workbook has no data in it.");
  EXPECT_STREQ(ImportFileError(ImportFileErrorCode::unreadableWorkbook).what(),
               "That workbook couldn't be opened. Try re-saving it, or export as CSV.");
}

TEST(WorkbookToCsvTest, AStyledCellFarOutDoesNotStopTheImport) {
  // A cell with a style but no text never enters the map of texts, so it stretches neither the row
  // count nor the width.
  const CsvDocument document = readCsv(workbookToCsv(fixture("stray_styled_cell.xlsx")));
  EXPECT_THAT(document.headers, ElementsAre("player_name", "email"));
  ASSERT_EQ(document.rows.size(), 700u);
  EXPECT_EQ(document.rows.back().value("email"), "player700@example.com");
}

TEST(WorkbookToCsvTest, ALibreOfficeRosterReadsLikeItsCsv) {
  // Compared as whole strings, so quoting, padding and line ends must match the stored CSV too,
  // not only the values.
  const std::string fromWorkbook = workbookToCsv(fixture("roster30.xlsx"));
  EXPECT_EQ(fromWorkbook, fixture("roster30.csv"));
}

TEST(CellTextTest, NumbersInTheirShortestForm) {
  using spreadsheet::DecimalContent;
  using spreadsheet::IntegerContent;
  using spreadsheet::SheetCell;
  const auto decimal = [](double value) {
    SheetCell cell;
    cell.content = DecimalContent{value};
    return cellText(&cell);
  };
  EXPECT_EQ(decimal(14.0), "14");
  EXPECT_EQ(decimal(-3.0), "-3");
  EXPECT_EQ(decimal(0.1), "0.1");
  // The exponent carries no leading zero, where printf would write e-09.
  EXPECT_EQ(decimal(-2.5e-9), "-2.5e-9");
  EXPECT_EQ(decimal(123456.789), "123456.789");
  SheetCell integer;
  integer.content = IntegerContent{-42};
  EXPECT_EQ(cellText(&integer), "-42");
  EXPECT_EQ(cellText(nullptr), "");
  // The cast makes the temporary an lvalue whose address can be taken; it lives until the call has
  // returned. A cell without content gives "" just as a null pointer does.
  EXPECT_EQ(cellText(&static_cast<const SheetCell&>(SheetCell{})), "");
}

TEST(ImportFileTextTest, TheContentDecidesAndTextNeverFails) {
  EXPECT_EQ(importFileText(fixture("second_sheet.xlsx")), "player_name,email\nCasey Lin,casey@example.com\n");
  using namespace spreadsheet::testing;
  const std::string roster = xlsFile(
      workbookStream("", {{"Roster", labelRecord(0, 0, "player_name") + labelRecord(0, 1, "email") +
                                         labelRecord(1, 0, "Casey Lin") + labelRecord(1, 1, "casey@example.com")}}));
  EXPECT_EQ(importFileText(roster), "player_name,email\nCasey Lin,casey@example.com\n") << "an .xls workbook";
  EXPECT_EQ(importFileText("a,b\n1,2\n"), "a,b\n1,2\n");
  // 0xFF can start no sequence, and 0xC3 starts a two-byte one that the text cuts short, so each
  // becomes one U+FFFD. The literals are split because "\xffa" would be read as a single hex
  // escape.
  EXPECT_EQ(importFileText("n\xff"
                           "a\xc3"),
            "n\xEF\xBF\xBD"
            "a\xEF\xBF\xBD");
  // After 0xED the second byte may go up to 0x9F, so 0xA0 rules the sequence out and only 0xED is
  // consumed. 0xA0 and 0x80 then cannot start a sequence either, which makes three replacements,
  // one for each byte.
  EXPECT_EQ(decodeUtf8Leniently("\xEF\xBB\xBFok \xE2\x82\xAC \xED\xA0\x80"),
            "\xEF\xBB\xBFok \xE2\x82\xAC \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")
      << "the mark stays; a surrogate is not UTF-8";

  // Hands back the whole exception, so that code, detail and sentence can each be checked; nullopt
  // means the bytes were accepted.
  const auto failure = [](std::string bytes) -> std::optional<ImportFileError> {
    try {
      importFileText(std::move(bytes));
    } catch (const ImportFileError& error) {
      return error;
    }
    return std::nullopt;
  };
  // The ZIP signature alone sends the bytes to the workbook reader, so the failure is a damaged
  // workbook, not notPlainText.
  const std::optional<ImportFileError> damaged = failure(std::string("PK\x03\x04") + " not a zip");
  ASSERT_TRUE(damaged);
  EXPECT_EQ(damaged->code(), ImportFileErrorCode::unreadableWorkbook);
  EXPECT_FALSE(damaged->detail().empty()) << "the engine's message kept for the log";
  // The length is given because the NULs would otherwise end the string early: 8 signature bytes,
  // 4 of length and 4 of IHDR make 16. Those NULs are what gets it refused.
  const std::optional<ImportFileError> image = failure(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  ASSERT_TRUE(image) << "binary bytes give no rows";
  EXPECT_EQ(image->code(), ImportFileErrorCode::notPlainText);
  EXPECT_STREQ(image->what(), "That file isn't plain text - export it as CSV and try again.");
}

// A workbook of a kind that is not read says what it is: an old .xls
// reaches the workbook reading though it holds no container, an encrypted
// .xlsx is not called a broken .xls.
TEST(ImportFileTextTest, UnsupportedWorkbooksAreNamed) {
  using namespace spreadsheet::testing;
  // Unlike failureOf, this goes in through importFileText, so recognising the bytes as a workbook
  // is tested as well.
  const auto codeOf = [](std::string bytes) {
    try {
      importFileText(std::move(bytes));
    } catch (const ImportFileError& error) {
      return error.code();
    }
    ADD_FAILURE() << "not refused";
    return ImportFileErrorCode::unreadableFile;
  };
  // These bytes hold NULs, so if they were not recognised as a workbook the answer would be
  // notPlainText.
  EXPECT_EQ(codeOf(std::string("\x09\x04\x06\x00\x00\x00\x10\x00\x00\x00", 10)), ImportFileErrorCode::oldWorkbook);
  // An encrypted .xlsx is a compound file holding these two streams, the same container an .xls
  // uses. The contents here are filler, so the kind has to be told without decrypting anything.
  const std::string encrypted =
      buildCfb({.entries = {{"EncryptionInfo", std::string(64, '\x01')}, {"EncryptedPackage", "sealed"}}}).bytes;
  EXPECT_EQ(codeOf(encrypted), ImportFileErrorCode::protectedWorkbook);
  EXPECT_STREQ(ImportFileError(ImportFileErrorCode::oldWorkbook).what(),
               "That file is an Excel 4.0 or older workbook, which isn't supported. Save it as .xlsx, or export as "
               "CSV, and try again.");
  EXPECT_STREQ(ImportFileError(ImportFileErrorCode::protectedWorkbook).what(),
               "That file is a password-protected workbook, which isn't supported. Remove the password, or export "
               "as CSV, and try again.");
}

}  // namespace
}  // namespace qv::importing
