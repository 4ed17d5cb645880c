#include "spreadsheet/formula/number_format_error.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/decode_workbook.h"
#include "spreadsheet/xlsx/test_package.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

using testing::TestPackage;
using testing::worksheetXml;

std::string mergesXml(std::initializer_list<const char*> refs) {
  std::string merges = "<mergeCells>";
  for (const char* ref : refs) merges += std::string("<mergeCell ref=\"") + ref + "\"/>";
  return merges + "</mergeCells>";
}

// A repeated range is kept once, where it first comes, whatever the order
// of the others; so it is when a fault ends the reading of the merges.
TEST(RepeatedMergesTest, EachRangeIsKeptOnceInTheOrderFirstMet) {
  const std::vector<MergedRange> expected{{2, 2, 3, 3}, {0, 0, 1, 1}, {4, 4, 5, 5}};
  auto workbook =
      decodeWorkbook(TestPackage()
                         .sheet("S", worksheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>", "",
                                                  mergesXml({"C3:D4", "A1:B2", "C3:D4", "A1:B2", "E5:F6", "A1:B2"})))
                         .build());
  EXPECT_EQ(sheetsByName(*workbook).front()->mergedRanges, expected);

  workbook =
      decodeWorkbook(TestPackage()
                         .sheet("S", worksheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>", "",
                                                  mergesXml({"C3:D4", "A1:B2", "C3:D4", "E5:F6", "A1:B2", "A1:?"})))
                         .build());
  EXPECT_THROW(sheetsByName(*workbook), NumberFormatError);
  EXPECT_EQ(workbook->sheets.front()->mergedRanges, expected);
}

}  // namespace
}  // namespace qv::spreadsheet
