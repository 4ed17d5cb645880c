#include "features/import/csv/csv_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qv::importing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each row as "line: value|value|..." in header order.
std::vector<std::string> rowsOf(const CsvDocument& document) {
  std::vector<std::string> lines;
  for (const CsvRow& row : document.rows) {
    std::string line = std::to_string(row.line) + ":";
    for (std::size_t i = 0; i < document.headers.size(); ++i) {
      line += (i ? "|" : " ") + std::string(row.value(document.headers[i]).value());
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(CsvReaderTest, ReadsTheSameRowsWhateverTheLineEnds) {
  for (std::string breakText : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(::testing::PrintToString(breakText));
    auto lines = [&](std::vector<std::string> parts) {
      std::string text;
      for (const std::string& part : parts) text += part + breakText;
      return text;
    };
    CsvDocument document =
        readCsv(lines({"\xEF\xBB\xBF"
                       "Name,Notes",
                       "Anna,\"two" + breakText + "lines\"", "Ben, plain "}));
    EXPECT_THAT(document.headers, ElementsAre("name", "notes"));
    EXPECT_THAT(rowsOf(document), ElementsAre("2: Anna|two\nlines", "4: Ben|plain"));
    EXPECT_THAT(document.quoteErrorLines, IsEmpty());
  }
}

TEST(CsvReaderTest, ReadsQuotesAsTheDialectSays) {
  CsvDocument document = readCsv(
      "a,b,c\n"
      "\"say \"\"hi\"\"\",\"\",x\n"        // doubled quotes; a field of two quotes is empty
      "  \"  padded\"  ,ab\"c,\"ab\"cd\n"  // spaces before the quote go; a quote after text stays
      "\"x\"\"\",\"\"\"y\",\"\"\"\"\n");
  EXPECT_THAT(rowsOf(document), ElementsAre("2: say \"hi\"||x", "3: padded|ab\"c|abcd", "4: x\"|\"y|\""));
}

TEST(CsvReaderTest, SkipsBlankRecordsAndKeepsPhysicalLineNumbers) {
  CsvDocument document = readCsv("\n , \nName,Email\n\nAnna\n ,,\nBen,ben@x,extra\n");
  EXPECT_THAT(document.headers, ElementsAre("name", "email"));
  EXPECT_THAT(rowsOf(document), ElementsAre("5: Anna|", "7: Ben|ben@x"));
  EXPECT_EQ(document.rows[0].value("phone"), std::nullopt);

  for (std::string empty : {"", "\n\n", " ,\r\n\t", "\xEF\xBB\xBF"}) {
    CsvDocument nothing = readCsv(empty);
    EXPECT_THAT(nothing.headers, IsEmpty());
    EXPECT_THAT(nothing.rows, IsEmpty());
  }
}

TEST(CsvReaderTest, ReportsUnclosedQuotesAndReadsTheLinesAfterThem) {
  CsvDocument document = readCsv("name,notes\nAnna,ok\nBen,\"open\nCara,fine\nDan,good\n");
  EXPECT_THAT(document.quoteErrorLines, ElementsAre(3));
  EXPECT_THAT(rowsOf(document), ElementsAre("2: Anna|ok", "4: Cara|fine", "5: Dan|good"));

  // A later lone quote closes the field instead: one row spanning lines.
  CsvDocument closed = readCsv("name,notes\nAnna,ok\nBen,\"open\nCara,fine\nDan,\"\n");
  EXPECT_THAT(closed.quoteErrorLines, IsEmpty());
  EXPECT_THAT(rowsOf(closed), ElementsAre("2: Anna|ok", "3: Ben|open\nCara,fine\nDan,"));

  // Errors before the header are dropped; a text of failures only has no header.
  CsvDocument late = readCsv("\"x\nname\nAnna\n");
  EXPECT_THAT(late.headers, ElementsAre("name"));
  EXPECT_THAT(late.quoteErrorLines, IsEmpty());
  EXPECT_THAT(readCsv("\"x").quoteErrorLines, ElementsAre(1));
}

TEST(CsvReaderTest, ReadsManyUnclosedQuotesInLinearTime) {
  // Every line opens a quote that never closes: read naively, each one
  // scans to the end of the text again.
  const int lines = 200000;
  std::string text = "name,notes\n";
  for (int i = 0; i < lines; ++i) text += "a\",\"\n";
  CsvDocument document = readCsv(text);
  ASSERT_EQ(document.quoteErrorLines.size(), static_cast<std::size_t>(lines));
  EXPECT_EQ(document.quoteErrorLines.front(), 2);
  EXPECT_EQ(document.quoteErrorLines.back(), lines + 1);
  EXPECT_THAT(document.rows, IsEmpty());
}

TEST(CsvReaderTest, NormalizesHeaders) {
  struct Case {
    std::string raw;
    std::string normalized;
  };
  for (const Case& c : std::vector<Case>{{"Player Name", "player_name"},
                                         {"  E-Mail ", "e_mail"},
                                         {"jersey -- number", "jersey_number"},
                                         {"-email", "_email"},
                                         {"Email", "email"},
                                         {"E Mail", "e_mail"},
                                         {"\xC3\x89QUIPE\xC2\xA0Nom", "\xC3\xA9quipe_nom"},
                                         {"\xD0\x98\xD0\xBC\xD1\x8F", "\xD0\xB8\xD0\xBC\xD1\x8F"}}) {
    EXPECT_EQ(normalizeCsvHeader(c.raw), c.normalized) << c.raw;
  }
  CsvDocument twice = readCsv("Name,NAME\nfirst,second\n");
  EXPECT_THAT(twice.headers, ElementsAre("name", "name"));
  EXPECT_EQ(twice.rows[0].value("name"), "second");
}

}  // namespace
}  // namespace qv::importing
