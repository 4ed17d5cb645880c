// The team's dues tab as a manager and as a player use it.
#include "features/dues/views/screen/payments_screen.h"

#include <gtest/gtest.h>

#include "backend/accounts/accounts_server.h"
#include "backend/dues/dues_server_fixture.h"
#include "backend/teams/teams_server.h"
#include "core/errors/snackbar_messenger.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/dues/state/dues_controllers.h"
#include "features/dues/views/balances_tab.h"
#include "features/dues/views/dues_tab_bar.h"
#include "features/dues/views/my_balance_tab.h"
#include "features/dues/views/requests_tab.h"
#include "platform/state/flow_anchor.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

class PaymentsScreenTest : public backend::dues::testing::DuesServerTest {
 protected:
  PaymentsScreenTest()
      : DuesServerTest(backend::dues::testing::duesServerOptions(
            {&backend::teams::installTeamsServer, &backend::accounts::installAccountsServer})) {
    harness.root().resize(600, 900);
    harness.root().show();
  }
  ~PaymentsScreenTest() override { delete screen; }

  PaymentsScreen* open() {
    screen = new PaymentsScreen("t1", &harness.root());
    platform::state::markFlowOwner(screen);
    screen->resize(600, 900);
    screen->show();
    harness.settle();
    return screen;
  }
  QStringList tabs() const {
    QStringList labels;
    for (QWidget* child : screen->findChildren<QWidget*>()) {
      if (auto* bar = dynamic_cast<DuesTabBar*>(child)) {
        for (const DuesTabButton* tab : bar->tabs()) labels << tab->label();
      }
    }
    return labels;
  }
  template <class T>
  T* shown() const {
    return dynamic_cast<T*>(screen->body());
  }

  core::SnackbarMessenger* messenger = new core::SnackbarMessenger(&harness.root());
  PaymentsScreen* screen = nullptr;
};

TEST(PaymentsScreenRulesTest, APlayerNeverLandsOnRequests) {
  EXPECT_EQ(shownPaymentsTab(std::nullopt, true), PaymentsTab::balances);
  EXPECT_EQ(shownPaymentsTab(PaymentsTab::requests, true), PaymentsTab::requests);
  EXPECT_EQ(shownPaymentsTab(PaymentsTab::requests, false), PaymentsTab::balances) << "a stale choice";
  EXPECT_EQ(shownPaymentsTab(PaymentsTab::history, false), PaymentsTab::history);
}

TEST_F(PaymentsScreenTest, AManagerStartsFromNothingToCollectAndMarksPaymentsRead) {
  seed("teams/t1/unread/" + ada, {{"payments", true}});
  open();
  EXPECT_TRUE(tabs().isEmpty()) << "no requests: the empty state";
  EXPECT_FALSE(screen->addButton()->isVisibleTo(screen)) << "the empty state has its own button";
  EXPECT_EQ(stored("teams/t1/unread/" + ada)->at("payments").toBool(), false);

  const QString id = raise();
  platform::docdb::FieldUpdates cancelled{{"closedAt", platform::docdb::Timestamp{2000, 0}},
                                          {"cancelledAt", platform::docdb::Timestamp{2000, 0}}};
  harness.await(harness.trusted().doc(requestPath(id)).update(std::move(cancelled)));
  harness.settle();
  EXPECT_EQ(tabs(), (QStringList{"Balances", "Requests", "History"})) << "a cancelled request still has a tab bar";
  EXPECT_TRUE(screen->addButton()->isVisibleTo(screen));
  EXPECT_NE(shown<BalancesTab>(), nullptr);
}

TEST_F(PaymentsScreenTest, RemindingHidesNudgeAndRemindUntilItEnds) {
  raise();
  open();
  ASSERT_NE(shown<BalancesTab>(), nullptr);
  harness.holdCalls("sendBalanceReminders");
  shown<BalancesTab>()->remindButton()->activate();
  harness.settle();
  core::ui::SheetHost* host = core::ui::SheetHost::topmost(&harness.root());
  ASSERT_NE(host, nullptr);
  auto* confirm = host->findChild<core::ui::ConfirmSheet*>();
  ASSERT_NE(confirm, nullptr);
  confirm->confirmButton()->activate();
  harness.settle();
  ASSERT_NE(shown<BalancesTab>(), nullptr);
  EXPECT_FALSE(shown<BalancesTab>()->remindButton()->hasAction()) << "no second reminder while one runs";
  screen->chooseTab(PaymentsTab::requests);
  harness.settle();
  ASSERT_NE(shown<RequestsTab>(), nullptr);
  EXPECT_EQ(shown<RequestsTab>()->nudgeButton(), nullptr);

  harness.releaseCalls("sendBalanceReminders");
  harness.settle();
  ASSERT_NE(shown<RequestsTab>(), nullptr);
  EXPECT_NE(shown<RequestsTab>()->nudgeButton(), nullptr) << "back once the reminder ended";
  ASSERT_TRUE(messenger->current());
  EXPECT_EQ(messenger->current()->text, "Reminded 3 players.");
}

TEST_F(PaymentsScreenTest, APlayerSeesTheirOwnBalance) {
  raise();
  harness.signIn("dee");
  open();
  EXPECT_EQ(tabs(), (QStringList{"My balance", "History"}));
  screen->chooseTab(PaymentsTab::requests);
  harness.settle();
  auto* mine = shown<MyBalanceTab>();
  ASSERT_NE(mine, nullptr) << "requests is a manager's tab";
  EXPECT_EQ(mine->sectionTitles(), QStringList{"What you owe · 1"});
  EXPECT_FALSE(screen->addButton()->isVisibleTo(screen));
}

}  // namespace
}  // namespace qv::dues
