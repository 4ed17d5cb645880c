/*
 * Checks the quoting of single fields, then the whole text written for a small table, and finally
 * reads that text back with readCsv.
 */
#include "features/import/csv/csv_writer.h"

#include <gtest/gtest.h>

#include "features/import/csv/csv_reader.h"

namespace qv::importing {
namespace {

TEST(CsvWriterTest, QuotesOnlyFieldsThatNeedIt) {
  struct Case {
    std::string field;
    std::string written;
  };
  for (const Case& c : std::vector<Case>{{"5,6", "\"5,6\""},
                                         {"say \"hi\"", "\"say \"\"hi\"\"\""},
                                         {"two\nlines", "\"two\nlines\""},
                                         {"cr\r", "\"cr\r\""},
                                         {"trailing ", "trailing "},
                                         {"", ""}}) {
    EXPECT_EQ(quoteCsvField(c.field), c.written) << c.field;
  }
}

TEST(CsvWriterTest, WritesLfLinesThatReadBack) {
  EXPECT_EQ(writeCsv({"name", "email"}, {}), "name,email\n");
  std::string text = writeCsv({"name", "notes"}, {{"Anna", "a,\"b\"\r\nc"}, {"Ben"}, {"Cara", "x", "extra"}});
  EXPECT_EQ(text, "name,notes\nAnna,\"a,\"\"b\"\"\r\nc\"\nBen\nCara,x,extra\n");
  CsvDocument document = readCsv(text);
  ASSERT_EQ(document.rows.size(), 3u);
  // The written CR LF inside the quotes comes back as LF, so the round trip does not keep line
  // breaks byte for byte.
  EXPECT_EQ(document.rows[0].value("notes"), "a,\"b\"\nc");
  EXPECT_EQ(document.rows[1].line, 4);
  EXPECT_EQ(document.rows[1].value("notes"), "");
}

}  // namespace
}  // namespace qv::importing
