#include "spreadsheet/model/merged_refs.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

using Map = MergedRefs::Map;

TEST(MergedRefsTest, NewRefsAreNumberedInOrderWhenFirstLookedAt) {
  MergedRefs refs;
  refs.addNewRefs("A1:B2 C3:D4 ", 5);
  EXPECT_FALSE(refs.empty());
  const MergedRefs copy = refs;
  EXPECT_EQ(refs, (Map{{"A1:B2", 5}, {"C3:D4", 6}}));
  EXPECT_EQ(copy, refs);
  EXPECT_EQ(refs.at("C3:D4"), 6);
}

// Refs added one by one after new ones: the new ones first, and a text the
// map holds keeps its number and takes none.
TEST(MergedRefsTest, RefsAddedOneByOneNumberOnlyTheNewOnes) {
  MergedRefs refs;
  refs.addNewRefs("A1:B2 ", 0);
  EXPECT_EQ(refs.addRefs("C3:D4 A1:B2 C3:D4 E5:F6 ", 1), 3);
  EXPECT_EQ(refs, (Map{{"A1:B2", 0}, {"C3:D4", 1}, {"E5:F6", 2}}));
  refs.clear();
  EXPECT_TRUE(refs.empty());
  EXPECT_EQ(refs.size(), 0u);
}

}  // namespace
}  // namespace qv::spreadsheet
