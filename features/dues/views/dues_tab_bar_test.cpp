// The dues tabs by role, and what a tap reports.
#include "features/dues/views/dues_tab_bar.h"

#include <gtest/gtest.h>

#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

QStringList labelsOf(const DuesTabBar& bar) {
  QStringList labels;
  // The star marks a selected tab, so one comparison covers order, labels and selection.
  for (const DuesTabButton* tab : bar.tabs()) labels << tab->label() + (tab->isSelected() ? "*" : "");
  return labels;
}

TEST(DuesTabBarTest, AManagerSeesRequestsAndAPlayerHisOwnBalance) {
  std::vector<PaymentsTab> chosen;
  DuesTabBar manager(
      PaymentsTab::requests, [&](PaymentsTab tab) { chosen.push_back(tab); }, true);
  EXPECT_EQ(labelsOf(manager), (QStringList{"Balances", "Requests*", "History"}));
  // Requests is already current here, and its tap still has to be reported.
  platform::testing::click(manager.tabs()[1]);
  platform::testing::click(manager.tabs()[2]);
  EXPECT_EQ(chosen, (std::vector<PaymentsTab>{PaymentsTab::requests, PaymentsTab::history}))
      << "the current tab reports too";
  // The taps above don't stand in for this call: the star moves to History when the owner sets it.
  manager.setCurrent(PaymentsTab::history);
  EXPECT_EQ(labelsOf(manager), (QStringList{"Balances", "Requests", "History*"}));

  // An empty callback is accepted, as this bar is never tapped.
  const DuesTabBar player(PaymentsTab::balances, {}, false);
  EXPECT_EQ(labelsOf(player), (QStringList{"My balance*", "History"}));
}

}  // namespace
}  // namespace qv::dues
