// The dues table: its lines, painted not built, and their taps.
#include "features/dues/views/dues_table.h"

#include <gtest/gtest.h>

#include "core/ui/lists/pav_list_view.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

TEST(DuesTableTest, LinesShowADashWithoutAMethodAndRunTheirAction) {
  std::vector<QString> tapped;
  // Ann has a method and an action, Bob has neither, so the two lines cover both sides of each
  // conversion.
  DuesTable table(
      {{.key = "ann",
        .title = "Ann",
        .amount = "$40 / $40",
        .status = DuesStatus::paid,
        .statusLabel = "PAID MAR 5",
        .method = PaymentMethod::venmo,
        .action = [&tapped] { tapped.push_back("ann"); }},
       {.key = "bob", .title = "Bob", .amount = "$0 / $40", .status = DuesStatus::late, .statusLabel = "$40 OVERDUE"}},
      "Player", {"Paid", "Status", "Method"});
  ASSERT_EQ(table.lines().size(), 2u);
  EXPECT_EQ(table.lines()[0].method, "Venmo");
  EXPECT_EQ(table.lines()[1].method, "-");
  EXPECT_FALSE(table.lines()[1].tappable);
  table.activate(0);
  // Bob's missing action and the row past the end below must both pass without a call or a crash.
  table.activate(1);
  table.activate(7);
  EXPECT_EQ(tapped, std::vector<QString>{"ann"});

  std::vector<DuesTableEntry> many;
  // Distinct keys keep the forty lines apart; the other fields stay at their defaults.
  for (int i = 0; i < 40; ++i) many.push_back({.key = QString::number(i), .title = QString::number(i)});
  table.setEntries(std::move(many));
  EXPECT_EQ(table.lines().size(), 40u);
  // The search goes through all levels of children, so one widget per line would already make
  // forty.
  EXPECT_TRUE(table.findChildren<QWidget*>().size() < 40) << "no widget per line";
}

}  // namespace
}  // namespace qv::dues
