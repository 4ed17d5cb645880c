#include "spreadsheet/model/pending_sheets.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qv::spreadsheet
