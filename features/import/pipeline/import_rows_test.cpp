#include "features/import/pipeline/import_rows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qv::importing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Row {
  int line = 0;
  std::string name;
  bool quoteError = false;
  ImportRowStatus status() const { return quoteError ? ImportRowStatus::needsFix : ImportRowStatus::ready; }
};

ImportParseResult<Row> parse(std::string_view text) {
  const std::function<Row(int)> quoteErrorRow = [](int line) { return Row{line, "", true}; };
  const std::function<Row(const CsvRow&)> fromCsv = [](const CsvRow& row) {
    return Row{row.line, std::string(row.value("name").value_or("")), false};
  };
  return parseImportRows<Row>({"name", "email"}, quoteErrorRow, fromCsv, text);
}

TEST(ParseImportRowsTest, MissingColumnsInTheFlowsOrderAndNoRows) {
  EXPECT_THAT(parse("email,other\na,b\n").missingColumns, ElementsAre("name"));
  // Neither text has a header, so both columns are missing, and parsing returns before any row is
  // made.
  for (const char* empty : {"", "\n\n  \n"}) {
    const ImportParseResult<Row> result = parse(empty);
    EXPECT_THAT(result.missingColumns, ElementsAre("name", "email"));
    EXPECT_THAT(result.rows, IsEmpty());
  }
}

TEST(ParseImportRowsTest, QuoteErrorRowsTakeTheirPlaceByLine) {
  const ImportParseResult<Row> result = parse("name,email\nA,a@x.io\n\"B,b@x.io\nC,c@x.io\n");
  ASSERT_EQ(result.rows.size(), 3u);
  EXPECT_EQ(result.rows[0].line, 2);
  EXPECT_EQ(result.rows[1].line, 3);
  EXPECT_TRUE(result.rows[1].quoteError);
  EXPECT_EQ(result.rows[2].name, "C");
  EXPECT_EQ(countRowsWithStatus(result.rows, ImportRowStatus::ready), 2);
  EXPECT_EQ(countRowsWithStatus(result.rows, ImportRowStatus::needsFix), 1);
  EXPECT_THAT(result.missingColumns, IsEmpty());
}

TEST(FirstLineWithSameKeyTest, LaterRowsPointAtTheFirstWhateverTheCaseAndBlanks) {
  EXPECT_THAT(firstLineWithSameKey(
                  {{2, "Sam@X.io"}, {3, " sam@x.io "}, {4, ""}, {5, "  "}, {6, "SAM@x.IO"}, {7, "other@x.io"}}),
              ElementsAre(std::nullopt, 2, std::nullopt, std::nullopt, 2, std::nullopt));
}

}  // namespace
}  // namespace qv::importing
