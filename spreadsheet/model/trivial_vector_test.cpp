#include "spreadsheet/model/trivial_vector.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::spreadsheet {
namespace {

std::vector<int> valuesOf(const TrivialVector<int>& values) { return {values.begin(), values.end()}; }

// Appending past the room made and inserting in the middle, with room to
// spare and without, keep the values in order, in copies apart.
TEST(TrivialVectorTest, AppendsAndInsertsKeepTheValuesInOrder) {
  TrivialVector<int> values(2);
  for (int value : {1, 2, 3}) values.push_back(value);
  EXPECT_EQ(valuesOf(values), (std::vector<int>{1, 2, 3}));
  EXPECT_GE(values.capacity(), 3u);

  TrivialVector<int> copy = values;
  const int more[] = {7, 8};
  copy.insert(1, more, more + 2);
  EXPECT_EQ(valuesOf(copy), (std::vector<int>{1, 7, 8, 2, 3}));
  copy.insert(5, more, more + 1);
  copy.insert(0, more + 1, more + 2);
  EXPECT_EQ(valuesOf(copy), (std::vector<int>{8, 1, 7, 8, 2, 3, 7}));
  EXPECT_EQ(valuesOf(values), (std::vector<int>{1, 2, 3}));

  TrivialVector<int> none;
  EXPECT_TRUE(none.empty());
  none.push_back(5);
  none = std::move(copy);
  EXPECT_EQ(none.size(), 7u);
  EXPECT_EQ(none.back(), 7);
}

}  // namespace
}  // namespace qv::spreadsheet
