/*
 * Checks the reading of pending sheets, sheet lookup and creation, shared default formats and
 * sheet copies against a real Workbook. The fixture can install a reader that parses nothing: it
 * logs the name and writes the log's length into cell (0, 0). Tests compare that log with the
 * pending list to see which sheets were read, in what order and how often.
 */
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/model/spreadsheet_exception.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv::spreadsheet {
namespace {

// Fills each sheet with one cell holding the order in which it was read;
// fails on the sheet named "Broken".
class RecordingReader : public SheetPartReader {
 public:
  explicit RecordingReader(std::vector<std::string>& log) : m_log(log) {}
  void readSheetParts(Workbook& workbook, const std::string& name) override {
    m_log.push_back(name);
    if (name == "Broken") throw ExcelFormatException("Damaged or corrupt worksheet content.", "xl/x.xml");
    // The name is logged first, so the first sheet read holds 1, the second 2. The lookup relies
    // on addPending having put the sheet in the list.
    workbook.findSheet(name)->cellAt(0, 0).content = IntegerContent{static_cast<std::int64_t>(m_log.size())};
  }

 private:
  std::vector<std::string>& m_log;
};

class WorkbookTest : public ::testing::Test {
 protected:
  Workbook workbook;
  std::vector<std::string> readLog;

  void addPending(const std::vector<std::string>& names) {
    workbook.reader = std::make_unique<RecordingReader>(readLog);
    for (const auto& name : names) {
      workbook.sheets.push_back(std::make_shared<Worksheet>(workbook, name));
      workbook.pendingSheets.push_back(name);
    }
  }
};

TEST_F(WorkbookTest, SheetsByNameReadsPendingSheetsOnceInWorkbookOrder) {
  addPending({"Zeta", "Alpha"});
  SheetList sheets = sheetsByName(workbook);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0]->name(), "Zeta");
  EXPECT_EQ(sheets[1]->name(), "Alpha");
  EXPECT_EQ(readLog, (std::vector<std::string>{"Zeta", "Alpha"}));

  sheets.clear();  // the caller's copy, not the workbook's list
  EXPECT_EQ(sheetsByName(workbook).size(), 2u);
  EXPECT_EQ(readLog.size(), 2u);
}

TEST_F(WorkbookTest, AFailingSheetLeavesPendingAndLaterSheetsStayPending) {
  addPending({"First", "Broken", "Last"});
  // First is read, then Broken leaves the pending list before its reader throws, so only Last is
  // still waiting.
  EXPECT_THROW(sheetsByName(workbook), ExcelFormatException);
  EXPECT_EQ(workbook.pendingSheets, std::vector<std::string>{"Last"});
  // This call reads Last alone; Broken is still listed, without cells, which makes three sheets.
  EXPECT_EQ(sheetsByName(workbook).size(), 3u);
  EXPECT_EQ(readLog, (std::vector<std::string>{"First", "Broken", "Last"}));
}

TEST_F(WorkbookTest, NoSheetsIsACorruptedFile) {
  try {
    sheetsByName(workbook);
    FAIL() << "expected an error";
  } catch (const ExcelFormatException& error) {
    EXPECT_STREQ(error.what(), "ExcelFormatException: Corrupted Excel file.");
  }
}

TEST_F(WorkbookTest, EnsureWorksheetReadsAPendingSheetOrAddsAnEmptyOne) {
  addPending({"Data"});
  Worksheet& data = ensureWorksheet(workbook, "Data");
  EXPECT_TRUE(data.hasCells());
  EXPECT_TRUE(workbook.pendingSheets.empty());

  Worksheet& added = ensureWorksheet(workbook, "New");
  EXPECT_EQ(workbook.sheets.back()->name(), "New");
  // The list holds pointers, so added stays valid while the list grows, and a second request finds
  // the same object.
  EXPECT_EQ(&ensureWorksheet(workbook, "New"), &added);
  EXPECT_EQ(workbook.sheets.size(), 2u);
}

TEST_F(WorkbookTest, SharedDefaultFormatIsOnePerNumberFormat) {
  auto general = workbook.sharedDefaultFormat(NumFormat::general());
  auto integer = workbook.sharedDefaultFormat(NumFormat::standardNumeric(1, "0"));
  EXPECT_TRUE(general->fromStylesPart);
  EXPECT_EQ(integer->numberFormat.formatCode(), "0");
  // The integer format was requested last, so this goes through the map rather than the remembered
  // format; so does the next request.
  EXPECT_EQ(workbook.sharedDefaultFormat(NumFormat::general()).get(), general.get());
  EXPECT_EQ(workbook.sharedDefaultFormat(NumFormat::standardNumeric(1, "0")).get(), integer.get());
}

TEST_F(WorkbookTest, CopySheetReplacesInPlaceAndCopiesOnlyTheCellLayout) {
  Worksheet& source = ensureWorksheet(workbook, "Source");
  ensureWorksheet(workbook, "Target");
  ensureWorksheet(workbook, "After");
  source.cellAt(4, 3).content = TextContent{StyledText("x")};
  source.mergedRanges.push_back({0, 0, 1, 1});
  source.columnWidths[1] = 9;
  source.hiddenRows.insert(2);
  source.comments["A1"] = Comment{"note", std::nullopt};

  Worksheet& copy = workbook.copySheet(source, "Target");
  // Target stood at index 1 between Source and After, and the copy takes that slot.
  EXPECT_EQ(workbook.sheets[1].get(), &copy);
  EXPECT_EQ(workbook.sheets.size(), 3u);
  // The cell at row 4, column 3 counts from zero, hence 5 rows and 4 columns.
  EXPECT_EQ(copy.rowCount(), 5);
  EXPECT_EQ(copy.columnCount(), 4);
  EXPECT_NE(copy.findCell(4, 3), source.findCell(4, 3));
  EXPECT_EQ(*copy.findCell(4, 3), *source.findCell(4, 3));
  EXPECT_EQ(copy.mergedRanges.size(), 1u);
  EXPECT_EQ(copy.columnWidths.at(1), 9);
  EXPECT_TRUE(copy.hiddenRows.empty());
  EXPECT_TRUE(copy.comments.empty());
  EXPECT_EQ(workbook.mergeChangedSheets, std::vector<std::string>{"Target"});
  EXPECT_EQ(workbook.rightToLeftSheets, std::vector<std::string>{"Target"});

  // The second copy replaces the first, so the reference copy must not be used from here on; the
  // name is not noted again.
  workbook.copySheet(source, "Target");
  EXPECT_EQ(workbook.mergeChangedSheets.size(), 1u);
}

}  // namespace
}  // namespace qv::spreadsheet
