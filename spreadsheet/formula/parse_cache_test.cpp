#include "spreadsheet/formula/parse_cache.h"

#include <gtest/gtest.h>

namespace qv::spreadsheet {
namespace {

FormulaNodePtr leaf(double value) { return FormulaNode::make(NumberNode{value}); }

TEST(ParseCacheTest, DropsTheLeastRecentlyUsedTextsBeyondItsCapacity) {
  // Each one-character text costs 33 characters, so three fit in 100.
  ParseCache cache(100);
  cache.insert("a", leaf(1));
  cache.insert("b", leaf(2));
  cache.insert("c", leaf(3));
  ASSERT_TRUE(cache.find("a"));  // "b" is now the oldest
  cache.insert("d", leaf(4));

  EXPECT_EQ(cache.size(), 3u);
  EXPECT_FALSE(cache.find("b"));
  for (const char* kept : {"a", "c", "d"}) EXPECT_TRUE(cache.find(kept)) << kept;
}

TEST(ParseCacheTest, KeepsNoTextLargerThanItsCapacity) {
  ParseCache cache(100);
  cache.insert("a", leaf(1));
  cache.insert(std::string(200, 'x'), leaf(2));
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_TRUE(cache.find("a"));
}

}  // namespace
}  // namespace qv::spreadsheet
