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

TEST(CsvReaderTest, ReadsHostileInputs) {
  struct Case {
    std::string text;
    std::vector<std::string> headers;
    std::vector<std::string> rows;
    std::vector<int> quoteErrorLines;
  };
  const std::vector<Case> cases{
      {"\xEF\xBB\xBFname,email\r\nAna,a@x\r\n", {"name", "email"}, {"2: Ana|a@x"}, {}},
      {"name,email\r\n\"Ana, B\",\"a\"\"x\"\"\"\r\n\r\nBo\r\n", {"name", "email"}, {"2: Ana, B|a\"x\"", "4: Bo|"}, {}},
      {"a,b,c\n1\n1,2\n1,2,3,4\n", {"a", "b", "c"}, {"2: 1||", "3: 1|2|", "4: 1|2|3"}, {}},
      {"a,b\n\"x\ny\",\"z\r\nw\"\n\"p\rq\",r\n", {"a", "b"}, {"2: x\ny|z\nw", "5: p\nq|r"}, {}},
      {"a,b\n \"q\" ,\"q\" tail\nx \"y\",\"\"\n", {"a", "b"}, {"2: q|q tail", "3: x \"y\"|"}, {}},
      // A quote after a blank quoted field opens a new one in its place.
      {"a,b\n\"  \" \"x\",\"\" \"y\"\n", {"a", "b"}, {"2: x|y"}, {}},
      {"a,b\n\xC2\xA0\"x\",\xE3\x80\x80\"y\"\xE3\x80\x80\n", {"a", "b"}, {"2: x|y"}, {}},
      {"a,b\n\xFF\"x\",\xE2\x82\n", {"a", "b"}, {"2: \xFF\"x\"|\xE2\x82"}, {}},
      {"a\n\"open\nb\n\"c\nd\n", {"a"}, {"2: open\nb\nc", "5: d"}, {}},
      {"a,b\n\"x\"\"\n", {"a", "b"}, {}, {2}},
      {"a,b\n\"\"\"\",\"\n", {"a", "b"}, {}, {2}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF"
       "a\n\xEF\xBB\xBFx\n",
       {"a"},
       {"2: x"},
       {}},
      {"\r\r\n\na\r\rb\r", {"a"}, {"6: b"}, {}},
      {",,\n , \na\n", {"a"}, {}, {}},
      {"\"a\"b\"c,d\n1,2\n", {"ab\"c", "d"}, {"2: 1|2"}, {}},
      {"a\tb,c\n\t1\t,\v2\f\n", {"a_b", "c"}, {"2: 1|2"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    const CsvDocument document = readCsv(c.text);
    EXPECT_EQ(document.headers, c.headers);
    EXPECT_EQ(rowsOf(document), c.rows);
    EXPECT_EQ(document.quoteErrorLines, c.quoteErrorLines);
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
