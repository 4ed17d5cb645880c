#include "spreadsheet/model/pending_sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace qv::spreadsheet {
namespace {

TEST(PendingSheetsTest, TakingKeepsTheRestInOrder) {
  PendingSheets pending;
  for (const char* name : {"A", "B", "C", "D", "B"}) pending.push_back(name);
  EXPECT_EQ(pending.names(), (std::vector<std::string>{"A", "B", "C", "D"}));

  EXPECT_TRUE(pending.take("C"));
  EXPECT_FALSE(pending.take("C"));
  EXPECT_FALSE(pending.take("Z"));
  EXPECT_TRUE(pending.take("A"));
  EXPECT_EQ(pending.front(), "B");
  EXPECT_EQ(pending.size(), 2u);

  pending.push_back("C");  // taken names may come back, at the end
  EXPECT_EQ(pending.names(), (std::vector<std::string>{"B", "D", "C"}));
  for (const char* name : {"B", "D", "C"}) EXPECT_TRUE(pending.take(name));
  EXPECT_TRUE(pending.empty());
  pending.push_back("E");
  EXPECT_EQ(pending.front(), "E");
}

// Names taken from the front need no index; the first other lookup makes
// it. Over random runs of every operation, the list answers as a plain
// list of names does, whenever the index comes to be made.
TEST(PendingSheetsTest, AnswersAsAPlainListWhateverTheOrderOfUse) {
  std::mt19937 random(7);
  for (int run = 0; run < 200; ++run) {
    PendingSheets pending;
    std::vector<std::string> expected;
    for (int step = 0; step < 40; ++step) {
      std::string name(1, static_cast<char>('A' + random() % 8));
      auto at = std::find(expected.begin(), expected.end(), name);
      switch (random() % 4) {
        case 0:
          pending.push_back(name);
          if (at == expected.end()) expected.push_back(name);
          break;
        case 1:
          if (at != expected.end()) break;
          pending.pushNew(name);
          expected.push_back(name);
          break;
        case 2:
          if (expected.empty()) break;
          name = expected.front();
          at = expected.begin();
          [[fallthrough]];
        default:
          EXPECT_EQ(pending.take(name), at != expected.end());
          if (at != expected.end()) expected.erase(at);
      }
      ASSERT_EQ(pending.names(), expected) << "run " << run << " step " << step;
      ASSERT_EQ(pending.size(), expected.size());
      if (!expected.empty()) {
        ASSERT_EQ(pending.front(), expected.front());
      }
    }
  }
}

}  // namespace
}  // namespace qv::spreadsheet
