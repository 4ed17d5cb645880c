#include "spreadsheet/xlsx/text_finder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace qv::spreadsheet {
namespace {

constexpr std::string_view kTag = "</sheetData>";

TEST(TextFinderTest, FindsTheFirstOccurrenceAsAPlainSearchDoes) {
  const TextFinder finder(std::string(kTag), 3);
  for (std::string_view haystack :
       {"", "</sheetData", "</sheetData>", "x</sheetData>", "</sheetData>x</sheetData>", "h</sheetData>",
        "</sheetdata></sheetData>", "</x:sheetData></sheetData>", "hhhh</sheetData", "</sheetDa</sheetData>"}) {
    EXPECT_EQ(finder.find(haystack), haystack.find(kTag)) << haystack;
  }
}

// Markup dense in the rare byte makes the search give up skipping part way
// through; the answer must not change where it does.
TEST(TextFinderTest, DenseRareBytesGiveTheSameAnswers) {
  const TextFinder finder(std::string(kTag), 3);
  std::mt19937 random(7);
  const std::string_view pieces[] = {"h", "hh", "</", "sheet", "</sheetData", "Data>", "<v>1</v>", "</sheetData>"};
  for (int round = 0; round < 2000; ++round) {
    std::string haystack;
    const std::size_t count = random() % 400;
    for (std::size_t i = 0; i < count; ++i) haystack += pieces[random() % (std::size(pieces) - (round % 2))];
    ASSERT_EQ(finder.find(haystack), haystack.find(kTag)) << haystack;
  }
}

}  // namespace
}  // namespace qv::spreadsheet
