/*
 * Tests readGlobals on record streams put together in memory: which input it refuses and with what
 * message, and what it leaves in the reader. The fixture holds stream, workbook and reader
 * together; a test either reads and then inspects the reader, or asks for the failure message.
 * Damaged records stand beside good ones to show which damage is tolerated and which ends the
 * reading.
 */
#include "spreadsheet/xls/workbook_globals.h"

#include "spreadsheet/model/spreadsheet_exception.h"
#include "spreadsheet/xls/biff_test_builder.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

using namespace testing;

struct Globals {
  explicit Globals(std::string records) : stream(std::move(records)), reader(stream, workbook) {}

  std::vector<BoundSheetEntry> read() {
    BiffCursor cursor{stream, 0};
    return readGlobals(reader, cursor);
  }
  // Gives the message of the exception, or a fixed text when nothing was thrown, so that a missing
  // failure shows up in the comparison. The unsupported-workbook errors are expected to arrive
  // through this same handler.
  std::string failure() {
    try {
      read();
    } catch (const ExcelFormatException& error) {
      EXPECT_EQ(error.part(), "Workbook");
      return error.message();
    }
    return "no failure";
  }

  // Members are initialised in declaration order, so stream and workbook must stay ahead of the
  // reader built from them.
  std::string stream;
  Workbook workbook;
  XlsReader reader;
};

std::string nameRecord(unsigned flags, const std::string& name) {
  // Fourteen fixed bytes, with the flags at 0 and the length at 3, then a zero byte for
  // single-byte characters and the name.
  return record(0x0018, u8(flags) + u8(0) + u8(0) + u8(static_cast<unsigned>(name.size())) + std::string(10, '\0') +
                            u8(0) + name);
}

TEST(WorkbookGlobals, RefusesWhatIsNotBiff8) {
  EXPECT_EQ(Globals(bofRecord(0x0500)).failure(),
            "Unsupported .xls version: only BIFF8 (Excel 97-2003) files are supported. Re-save the file as .xlsx or "
            "as Excel 97-2003 .xls.");
  EXPECT_EQ(Globals(eofRecord() + bofRecord()).failure(), "The Workbook stream does not start with a BOF record.");
  EXPECT_EQ(Globals("ab").failure(), "The Workbook stream does not start with a BOF record.");
  // The empty sheet record would fail as truncated if it were decoded, so this message shows that
  // reading stops at the password record.
  EXPECT_EQ(Globals(bofRecord() + record(0x002F, u16(1)) + record(0x0085, "")).failure(),
            "Password-protected .xls files are not supported.");
}

TEST(WorkbookGlobals, SheetsDateModeAndFormats) {
  // Visibility 0x05 must come out as 1, the second date record must override the first, and the
  // second code for 164 must replace the first.
  Globals globals(bofRecord() + record(0x0085, u32(1234) + u8(0x05) + u8(2) + shortString("Chart 1")) +
                  record(0x0022, u16(1)) + record(0x0022, u16(0)) + formatRecord(164, "0.0") +
                  formatRecord(164, "yyyy-mm-dd") + formatRecord(165, "") + eofRecord() + fontRecord("Late"));
  std::vector<BoundSheetEntry> entries = globals.read();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].streamOffset, 1234u);
  EXPECT_EQ(entries[0].visibility, 1);
  EXPECT_EQ(entries[0].sheetType, 2);
  EXPECT_EQ(entries[0].name, "Chart 1");
  EXPECT_FALSE(globals.reader.date1904);
  const auto& codes = globals.reader.styles.formatCodes;
  ASSERT_TRUE(codes.contains(164));
  EXPECT_EQ(codes.at(164), NumFormat::customDateTime("yyyy-mm-dd"));
  EXPECT_FALSE(codes.contains(165));
  EXPECT_TRUE(globals.reader.styles.fonts.empty()) << "nothing after EOF is read";
}

TEST(WorkbookGlobals, DefinedNamesKeepTheirPlaces) {
  // In order: built-in code 6, a space beyond the built-in table, a record of 14 bytes that is one
  // too short, a plain name, and a name announcing nine characters but holding two. Both
  // unreadable ones must leave an empty name.
  Globals globals(bofRecord() + nameRecord(0x20, "\x06") + nameRecord(0x20, " ") +
                  record(0x0018, std::string(14, 'x')) + nameRecord(0, "Teams") +
                  record(0x0018, u8(0) + u8(0) + u8(0) + u8(9) + std::string(11, '\0') + "ab"));
  globals.read();
  EXPECT_EQ(globals.reader.formulaContext.definedNames, (std::vector<std::string>{"Print_Area", " ", "", "Teams", ""}));
}

TEST(WorkbookGlobals, SharedStringsAcrossContinueRecords) {
  // The second string announces four characters and breaks after two. The continuation opens with
  // its own flag byte, here 1, so the rest is in two-byte characters.
  std::string sst = record(0x00FC, u32(2) + u32(2) + unicodeString("one") + u16(4) + u8(0) + "tw") +
                    record(0x003C, u8(1) + characters("o!", true));
  Globals globals(bofRecord() + sst);
  globals.read();
  EXPECT_EQ(globals.reader.sharedStrings, (std::vector<std::string>{"one", "two!"}));

  // 16777216 is one above the largest count accepted.
  EXPECT_EQ(Globals(bofRecord() + record(0x00FC, u32(0) + u32(16777216))).failure(), "Malformed shared-string table.");
  // A table that ends at a string's end before its announced count keeps
  // the strings it holds; one that ends inside a string is damaged.
  Globals overstated(bofRecord() + record(0x00FC, u32(3) + u32(3) + unicodeString("a") + unicodeString("b")));
  overstated.read();
  EXPECT_EQ(overstated.reader.sharedStrings, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(overstated.reader.announcedSharedStrings, 3u);
  EXPECT_EQ(
      Globals(bofRecord() + record(0x00FC, u32(3) + u32(3) + unicodeString("a") + u16(4) + u8(0) + "bc")).failure(),
      "Truncated .xls string data.");
}

TEST(WorkbookGlobals, ExternalReferencesAndFixedFieldsAreChecked) {
  // The second link has three bytes instead of four, so it is not a link to the workbook itself.
  // The second XTI entry lies wholly in the continuation record.
  Globals globals(bofRecord() + record(0x01AE, u16(2) + u16(0x0401)) + record(0x01AE, u16(2) + u8(0)) +
                  record(0x0017, u16(2) + u16(0) + u16(1) + u16(2)) +
                  record(0x003C, u16(1) + u16(0xFFFE) + u16(0xFFFE)));
  globals.read();
  const FormulaContext& context = globals.reader.formulaContext;
  EXPECT_EQ(context.selfLinks, (std::vector<bool>{true, false}));
  ASSERT_EQ(context.xtiEntries.size(), 2u);
  EXPECT_EQ(context.xtiEntries[1].supportingLink, 1);
  EXPECT_EQ(context.xtiEntries[1].firstSheet, 0xFFFE);

  // FONT needs 14 bytes before its name, BOUNDSHEET lacks its type byte after five, and FORMAT
  // cannot give its two-byte index. The palette count is read straight from the record, hence the
  // different message.
  EXPECT_EQ(Globals(bofRecord() + record(0x0031, std::string(13, '\0'))).failure(), "Truncated .xls string data.");
  EXPECT_EQ(Globals(bofRecord() + record(0x0085, std::string(5, '\0'))).failure(), "Truncated .xls string data.");
  EXPECT_EQ(Globals(bofRecord() + record(0x041E, u8(1))).failure(), "Truncated .xls string data.");
  EXPECT_EQ(Globals(bofRecord() + record(0x0092, u8(1))).failure(), "Truncated .xls record 0x92.");
}

}  // namespace
}  // namespace qv::spreadsheet
