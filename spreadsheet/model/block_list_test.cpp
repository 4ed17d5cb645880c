/*
 * Fills BlockLists past their growing blocks and reads them back by index, by range and through
 * copies and moves. The interesting sizes and positions sit on block edges, where the next value
 * needs a new block.
 */
#include "spreadsheet/model/block_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qv::spreadsheet {
namespace {

std::vector<std::uint32_t> valuesOf(const BlockList<std::uint32_t>& list, std::size_t from, std::size_t count) {
  std::vector<std::uint32_t> values;
  list.visitRange(from, count, [&](std::uint32_t value) { values.push_back(value); });
  return values;
}

// Past the blocks of growing sizes (131,056 values) into those of the
// largest size, read by index and by ranges across blocks, and copies that
// grow apart from the original.
TEST(BlockListTest, ValuesReadBackByIndexAndRangeInCopiesAndMoves) {
  constexpr std::uint32_t kCount = 200'000;
  BlockList<std::uint32_t> list;
  for (std::uint32_t i = 0; i < kCount; ++i) list.push_back(i * 3);
  ASSERT_EQ(list.size(), kCount);
  // Pairs around block edges: block 0 holds 0 to 15, block 1 holds 16 to 47, and the first block
  // after the growing ones holds 131,056 to 196,591.
  for (std::uint32_t i : {0u, 15u, 16u, 47u, 48u, 131'055u, 131'056u, 196'591u, 196'592u, kCount - 1})
    EXPECT_EQ(list[i], i * 3) << i;
  // Each range crosses at least one edge; the one from 10 runs through blocks 0, 1 and 2.
  for (std::size_t from : {0u, 10u, 40u, 131'000u, 196'500u}) {
    std::vector<std::uint32_t> expected;
    for (std::size_t i = from; i < from + 100; ++i) expected.push_back(static_cast<std::uint32_t>(i * 3));
    EXPECT_EQ(valuesOf(list, from, 100), expected) << from;
  }

  // At 16 and 131,056 the last block is exactly full and at 0 there is none, so the first
  // push_back after copying must add a block.
  for (std::uint32_t size : {0u, 1u, 16u, 17u, 131'056u, kCount}) {
    BlockList<std::uint32_t> part;
    for (std::uint32_t i = 0; i < size; ++i) part.push_back(i);
    BlockList<std::uint32_t> copy = part;
    copy.push_back(7);
    part.push_back(9);
    ASSERT_EQ(copy.size(), size + 1);
    EXPECT_EQ(copy[size], 7u);
    EXPECT_EQ(part[size], 9u);
    if (size > 0) {
      EXPECT_EQ(copy[size - 1], size - 1);
    }

    BlockList<std::uint32_t> moved = std::move(copy);
    moved.push_back(8);
    EXPECT_EQ(moved.size(), size + 2);
    EXPECT_EQ(valuesOf(moved, size, 2), (std::vector<std::uint32_t>{7, 8}));
    // copy was emptied by the move and becomes usable again through assignment.
    copy = moved;
    EXPECT_EQ(copy.size(), size + 2);
    EXPECT_EQ(copy[size + 1], 8u);
  }
}

}  // namespace
}  // namespace qv::spreadsheet
