// The team's dues tab as a manager and as a player use it.
#include "features/dues/views/screen/payments_screen.h"

#include <gtest/gtest.h>

#include "backend/accounts/accounts_server.h"
#include "backend/dues/dues_server_fixture.h"
#include "backend/teams/teams_server.h"
#include "core/errors/snackbar_messenger.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/pav_page_header.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/dues/state/dues_controllers.h"
#include "features/dues/views/balances_page.h"
#include "features/dues/views/balances_tab.h"
#include "features/dues/views/dues_tab_bar.h"
#include "features/dues/views/history_page.h"
#include "features/dues/views/history_tab.h"
#include "features/dues/views/my_balance_tab.h"
#include "features/dues/views/request_page.h"
#include "features/dues/views/requests_tab.h"
#include "features/dues/views/team_collection_panel.h"
#include "platform/state/flow_anchor.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

// Runs the screen against the dues server fixture with the teams and accounts servers installed as
// well. A test raises its requests, calls open() once, acts, and then settles the harness before
// it looks at the widgets again, because a chosen tab, a new width or a server write can put
// another body in place.
class PaymentsScreenTest : public backend::dues::testing::DuesServerTest {
 protected:
  PaymentsScreenTest()
      : DuesServerTest(backend::dues::testing::duesServerOptions(
            {&backend::teams::installTeamsServer, &backend::accounts::installAccountsServer})) {
    harness.root().resize(600, 900);
    harness.root().show();
  }
  // A derived destructor runs before its base is destroyed, so the screen goes while the harness
  // it is parented to still stands. A test that never called open() deletes null, which does
  // nothing.
  ~PaymentsScreenTest() override { delete screen; }

  // Gives the root and the screen the same width, which decides the layout: 600 is under the 840
  // limit and narrow, 1200 is wide. The member is overwritten, so a second call would lose track
  // of the first screen. A test that needs another user signs them in before this call.
  PaymentsScreen* open(int width = 600) {
    harness.root().resize(width, 900);
    screen = new PaymentsScreen("t1", &harness.root());
    platform::state::markFlowOwner(screen);
    screen->resize(width, 900);
    screen->show();
    harness.settle();
    return screen;
  }
  // Reads the labels off whichever tab bar lies under the screen. Without a bar the list is empty,
  // which is how a test recognises the empty state.
  QStringList tabs() const {
    QStringList labels;
    for (QWidget* child : screen->findChildren<QWidget*>()) {
      if (auto* bar = dynamic_cast<DuesTabBar*>(child)) {
        for (const DuesTabButton* tab : bar->tabs()) labels << tab->label();
      }
    }
    return labels;
  }
  // Casts the body itself, which suits narrow layouts, where the body is the tab. Null stands for
  // no body as well as for a body of another type.
  template <class T>
  T* shown() const {
    return dynamic_cast<T*>(screen->body());
  }
  // Wide pages stand beside their side panel. The dues views carry no
  // meta-object of their own, so they are told apart by their C++ type.
  template <class T>
  std::vector<T*> allOnPage() const {
    // Looks only below the body and never at the body itself, so a view that is the body is found
    // by shown() and not here.
    std::vector<T*> found;
    if (!screen->body()) return found;
    for (QWidget* child : screen->body()->findChildren<QWidget*>()) {
      if (auto* view = dynamic_cast<T*>(child)) found.push_back(view);
    }
    return found;
  }
  template <class T>
  T* onPage() const {
    const std::vector<T*> found = allOnPage<T>();
    return found.empty() ? nullptr : found.front();
  }

  // Stands before a screen is opened, so the outcome the screen reports can be read back through
  // current().
  core::SnackbarMessenger* messenger = new core::SnackbarMessenger(&harness.root());
  PaymentsScreen* screen = nullptr;
};

// The rule is a free function, so it is checked here without a server or a widget. The third case
// is a manager's choice that outlived the role: it falls back to balances, while history stays
// open to both roles.
TEST(PaymentsScreenRulesTest, APlayerNeverLandsOnRequests) {
  EXPECT_EQ(shownPaymentsTab(std::nullopt, true), PaymentsTab::balances);
  EXPECT_EQ(shownPaymentsTab(PaymentsTab::requests, true), PaymentsTab::requests);
  EXPECT_EQ(shownPaymentsTab(PaymentsTab::requests, false), PaymentsTab::balances) << "a stale choice";
  EXPECT_EQ(shownPaymentsTab(PaymentsTab::history, false), PaymentsTab::history);
}

TEST_F(PaymentsScreenTest, AManagerStartsFromNothingToCollectAndMarksPaymentsRead) {
  // The flag starts as true, so the false read after open() can only come from the screen marking
  // payments read.
  seed("teams/t1/unread/" + ada, {{"payments", true}});
  open();
  EXPECT_TRUE(tabs().isEmpty()) << "no requests: the empty state";
  EXPECT_FALSE(screen->addButton()->isVisibleTo(screen)) << "the empty state has its own button";
  EXPECT_EQ(stored("teams/t1/unread/" + ada)->at("payments").toBool(), false);

  const QString id = raise();
  // Cancelling writes both times on the stored request, and does so while the screen is open. The
  // tab bar must then appear from the live update, not from a fresh open().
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
  // The hold has to be in place before the sheet is confirmed. Otherwise the call could finish
  // during the next settle, and there would be no running reminder to observe.
  harness.holdCalls("sendBalanceReminders");
  platform::testing::click(shown<BalancesTab>()->remindButton());
  harness.settle();
  core::ui::SheetHost* host = core::ui::SheetHost::topmost(&harness.root());
  ASSERT_NE(host, nullptr);
  auto* confirm = host->findChild<core::ui::ConfirmSheet*>();
  ASSERT_NE(confirm, nullptr);
  platform::testing::click(confirm->confirmButton());
  harness.settle();
  ASSERT_NE(shown<BalancesTab>(), nullptr);
  // The two tabs show a running reminder differently: the remind button stays but loses its
  // action, while the nudge button is gone altogether.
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
  // The choice is accepted but not honoured: the shown tab is worked out from choice and role
  // together, so a player gets balances, which for them is their own balance.
  screen->chooseTab(PaymentsTab::requests);
  harness.settle();
  auto* mine = shown<MyBalanceTab>();
  ASSERT_NE(mine, nullptr) << "requests is a manager's tab";
  EXPECT_EQ(mine->sectionTitles(), QStringList{"What you owe · 1"});
  EXPECT_FALSE(screen->addButton()->isVisibleTo(screen));
}

TEST_F(PaymentsScreenTest, TappingSomeoneNotOnTheRequestPutsThemOnIt) {
  const QString id = raise();
  open();
  screen->chooseTab(PaymentsTab::requests);
  harness.settle();
  ASSERT_NE(shown<RequestsTab>(), nullptr);
  RequestRosterRow* notOn = nullptr;
  // Both the label and the name are compared, since other people can be off the request too and
  // tapping one of them would add the wrong member.
  for (RequestRosterRow* row : shown<RequestsTab>()->roster()) {
    if (row->label() == "NOT ON THIS REQUEST · TAP TO ADD" && row->accessibleName() == "bob") notOn = row;
  }
  ASSERT_NE(notOn, nullptr);
  EXPECT_EQ(stored(requestPath(id) + "/payments/" + bob), std::nullopt);
  platform::testing::click(notOn);
  harness.settle();
  EXPECT_NE(stored(requestPath(id) + "/payments/" + bob), std::nullopt) << "bob is on the request now";
  ASSERT_NE(shown<RequestsTab>(), nullptr);
  // The total stays the same because bob only changes sides: three shares and two people not on
  // the request become four shares and one.
  EXPECT_EQ(shown<RequestsTab>()->roster().size(), 5u) << "one row less not on it, one share more";
}

TEST_F(PaymentsScreenTest, WideWindowsShowEachTabBesideItsPanel) {
  const QString first = raise();
  open(1200);
  ASSERT_TRUE(screen->isWide());
  EXPECT_NE(onPage<BalancesPage>(), nullptr);
  EXPECT_NE(onPage<BalancesSidePanel>(), nullptr);
  EXPECT_FALSE(screen->addButton()->isVisibleTo(screen)) << "the page header has New request";
  // Nobody has paid yet, so the whole $120 billed is still outstanding.
  EXPECT_EQ(onPage<BalancesPage>()->eyebrow()->shownText(), "FALL · $120 OUTSTANDING");

  screen->chooseTab(PaymentsTab::requests);
  harness.settle();
  ASSERT_NE(onPage<RequestPage>(), nullptr);
  EXPECT_EQ(onPage<OpenRequestChip>(), nullptr) << "one open request: no chips";
  EXPECT_NE(onPage<RequestSidePanel>(), nullptr);

  const QString second = raise({{"title", "Ice time"}});
  harness.settle();
  ASSERT_NE(onPage<RequestPage>(), nullptr);
  EXPECT_EQ(allOnPage<OpenRequestChip>().size(), 2u);
  // Without a pick the first open request is shown. Picking the second by its id makes the title
  // below prove that the pick was followed.
  screen->pickRequest(second);
  harness.settle();
  EXPECT_EQ(onPage<RequestPage>()->header()->title()->text(), "Ice time");

  screen->chooseTab(PaymentsTab::history);
  harness.settle();
  ASSERT_NE(onPage<HistoryPage>(), nullptr);
  EXPECT_NE(onPage<HistorySidePanel>(), nullptr);

  // Only the screen shrinks, from 1200 to 600, which crosses the 840 limit. The history page gives
  // way to the history tab, so the layout changes while the choice is kept.
  screen->resize(600, 900);
  harness.settle();
  EXPECT_FALSE(screen->isWide());
  EXPECT_NE(dynamic_cast<HistoryTab*>(screen->body()), nullptr) << "the chosen tab stays at the new width";
  screen->chooseTab(PaymentsTab::balances);
  harness.settle();
  EXPECT_TRUE(screen->addButton()->isVisibleTo(screen));
}

TEST_F(PaymentsScreenTest, APlayerOnAWideWindowSeesTheTeamsCollectionBesideTheirBalance) {
  raise();
  harness.signIn("dee");
  open(1200);
  EXPECT_NE(onPage<MyBalanceTab>(), nullptr);
  ASSERT_NE(onPage<TeamCollectionPanel>(), nullptr);
  // One request with three shares and no payment gives 0 of 3. The signed-in player's ledger holds
  // just their own payments, so a count of 3 has to come from the figures stored on the request.
  EXPECT_EQ(onPage<TeamCollectionPanel>()->texts().paidUp,
            "0 of 3 paid up. Names aren't shared - your manager sees who.")
      << "the team's figures, not the player's own record";
  EXPECT_EQ(onPage<TeamCollectionPanel>()->texts().billed, "  of $120");
  screen->chooseTab(PaymentsTab::history);
  harness.settle();
  ASSERT_NE(onPage<HistoryPage>(), nullptr);
  EXPECT_NE(onPage<HistoryPage>()->ownTable(), nullptr);
  EXPECT_EQ(onPage<HistorySidePanel>()->groupTitles(), QStringList{"Total paid"});
}

}  // namespace
}  // namespace qv::dues
