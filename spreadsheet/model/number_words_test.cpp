#include "spreadsheet/model/number_words.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace qv::spreadsheet {
namespace {

// The search for a decimal's scale may begin at any scale: a decimal that
// fits a word fits it from every start, reads back bit for bit, and leaves
// the scale it fitted at as the next start.
TEST(NumberWordsTest, ADecimalFitsAWordWhicheverScaleTheSearchBeginsAt) {
  for (double value : {0.0, -0.0, 0.5, 370.37, -1110.37, 1e-7, 1234567.0, 67108862.0, 6.7108862}) {
    std::uint32_t first = 0;
    std::optional<std::uint32_t> fromZero = packNumberWord(false, std::bit_cast<std::uint64_t>(value), first);
    ASSERT_TRUE(fromZero) << value;
    for (std::uint32_t start = 0; start < 8; ++start) {
      std::uint32_t scale = start;
      std::optional<std::uint32_t> word = packNumberWord(false, std::bit_cast<std::uint64_t>(value), scale);
      ASSERT_TRUE(word) << value << " from " << start;
      EXPECT_EQ(unpackNumberWord(*word), std::bit_cast<std::uint64_t>(value)) << value << " from " << start;
      std::uint32_t again = scale;
      EXPECT_EQ(packNumberWord(false, std::bit_cast<std::uint64_t>(value), again), word) << value;
    }
  }
  for (double value : {372.21999999999997, 0.1 + 0.7, 67108863.5, 1e22, 1e-300}) {
    for (std::uint32_t start = 0; start < 8; ++start) {
      std::uint32_t scale = start;
      EXPECT_FALSE(packNumberWord(false, std::bit_cast<std::uint64_t>(value), scale)) << value;
      EXPECT_EQ(scale, start);
    }
  }
}

}  // namespace
}  // namespace qv::spreadsheet
