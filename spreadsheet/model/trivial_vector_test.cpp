#include "spreadsheet/model/trivial_vector.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace qv::spreadsheet {
namespace {

// Growing from small room into room of huge pages (past 2 MB of values),
// then copied, moved and inserted into: every value stays where it was put.
TEST(TrivialVectorTest, ValuesSurviveGrowthIntoHugeRoomAndCopies) {
  constexpr std::uint64_t kCount = 600'000;  // 4.8 MB of values
  TrivialVector<std::uint64_t> values;
  for (std::uint64_t i = 0; i < kCount; ++i) values.push_back(i * 7);
  ASSERT_EQ(values.size(), kCount);
  ASSERT_GE(values.capacity() * sizeof(std::uint64_t), 2u * 1024 * 1024);

  TrivialVector<std::uint64_t> copy(values);
  const std::uint64_t inserted[] = {1, 2, 3};
  copy.insert(10, std::begin(inserted), std::end(inserted));
  TrivialVector<std::uint64_t> moved(std::move(values));

  for (std::uint64_t i : {std::uint64_t{0}, std::uint64_t{9}, std::uint64_t{10}, std::uint64_t{300'000}, kCount - 1})
    EXPECT_EQ(moved[i], i * 7) << i;
  EXPECT_EQ(copy.size(), kCount + 3);
  EXPECT_EQ(copy[9], 63u);
  EXPECT_EQ(copy[10], 1u);
  EXPECT_EQ(copy[12], 3u);
  EXPECT_EQ(copy[13], 70u);
  EXPECT_EQ(copy.back(), (kCount - 1) * 7);

  // A small vector next to them keeps the allocator's ordinary room.
  TrivialVector<std::uint64_t> small(4);
  small.push_back(5);
  EXPECT_EQ(small.back(), 5u);
}

}  // namespace
}  // namespace qv::spreadsheet
