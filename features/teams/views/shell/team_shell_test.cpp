// The team shell behind the app's team routes: per-tab stacks, switching
// teams, unread marks, leaving a team and the navigation on both widths.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include "core/errors/snackbar_messenger.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/navigation/pav_side_nav.h"
#include "core/ui/navigation/pav_tab_bar.h"
#include "core/ui/navigation/pav_top_bar.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/state/teams_state_fixture.h"
#include "features/teams/views/shell/league_link_row.h"
#include "features/teams/views/shell/side_nav_row.h"
#include "features/teams/views/shell/switch_team_sheet.h"
#include "features/teams/views/shell/team_pick_row.h"
#include "features/teams/views/shell/team_scope.h"
#include "features/teams/views/shell/team_shell.h"
#include "features/teams/views/shell/team_shell_layout.h"
#include "features/teams/views/shell/team_shell_route.h"
#include "features/teams/views/shell/team_tab_bar.h"
#include "platform/auth/auth.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/testing/harness/feature_harness.h"
#include "platform/testing/input/real_input.h"

namespace qv::teams {
namespace {

namespace router = platform::router;
namespace docdb = platform::docdb;

// The object name carries the route name and the text the location, so a test can tell which page
// it is looking at.
router::PageBuilder labelled() {
  return [](const router::RouteState& state) {
    auto label = std::make_unique<QLabel>(state.location);
    label->setObjectName(state.name);
    return router::Page{.widget = std::move(label)};
  };
}

router::Route labelledRoute(const char* path, const char* name) {
  return {.path = QString::fromLatin1(path), .name = QString::fromLatin1(name), .builder = labelled()};
}

class TeamShellTest : public testing::TeamsStateTest {
 protected:
  // m_router is declared before `entered` and `pages`, so config() runs before those lists exist.
  // It may capture `this` but must not touch them yet.
  TeamShellTest() : m_router(config()) {
    // Records each page location the router reports, which lets a test count navigations and not
    // just see the last one.
    m_router.addPageObserver([this](const router::RouteState& state) { pages << state.location; });
    auto* layout = new QVBoxLayout(&harness.root());
    layout->setContentsMargins(0, 0, 0, 0);
    view = new router::RouterView(m_router, &harness.root());
    layout->addWidget(view);
    messenger = new core::SnackbarMessenger(&harness.root(), harness.clock());
    // 600 pixels gives the narrow frame; tests of the rail resize to 1200. The wide frame starts
    // at 840.
    harness.root().resize(600, 700);
    harness.root().show();

    // Signing in comes first because the member documents below are keyed by the uid.
    uid = signInWithTeams("ada", {"t1", "t2"});
    seed.team("t1", {{"name", "Rovers"}});
    seed.team("t2", {{"name", "Comets"}});
    seed.member("t1", uid, "player");
    seed.member("t2", uid, "player");
  }

  router::RouterConfig config() {
    router::RouterConfig config;
    config.routes.push_back(labelledRoute("/teams", "teams"));
    config.routes.push_back(labelledRoute("/teams/:teamId/settings", "team-settings-hub"));
    config.routes.push_back(labelledRoute("/organizations/:orgId", "league"));
    TeamShellOptions options{
        .pages = {labelled(), labelled(), labelled(), labelled(), labelled(), labelled()},
        .onTeamEntered = [this](platform::state::Container&, const QString& teamId) { entered << teamId; }};
    config.routes.push_back(router::Route{.path = "/teams/:teamId", .routes = {teamShellRoute(std::move(options))}});
    return config;
  }

  // Settles after navigating, so that assertions see the state after the pending work has run.
  void go(const QString& location) {
    m_router.go(location);
    harness.settle();
  }
  // Looked up on every call, as leaving a team can remove the shell. The result may be null, so
  // layout() needs a shell on screen.
  TeamShell* shell() const { return view->findChild<TeamShell*>(); }
  TeamShellLayout* layout() const { return shell()->tabBar()->shellLayout(); }
  QString location() const { return m_router.location(); }
  QWidget* page() const { return view->currentPage(); }
  // Calls the shell directly and bypasses the bars; the tests of the two frames use clicks
  // instead.
  void tap(int branch) {
    shell()->tapTab(branch);
    harness.settle();
  }
  // Only for the narrow frame, as the tab bar is null in the wide one. Positions 0 to 4 equal the
  // branch numbers there.
  std::optional<int> narrowBadge(int position) const {
    return layout()->tabBar()->items()[size_t(position)]->tab().badge;
  }
  core::ui::SheetHost* sheet() const { return core::ui::SheetHost::topmost(&harness.root()); }

  router::Router m_router;
  router::RouterView* view;
  core::SnackbarMessenger* messenger;
  QString uid;
  QStringList entered;
  QStringList pages;
};

// Compares widget pointers, not just names: returning to a tab must show the very same page, with
// its query intact.
TEST_F(TeamShellTest, EveryTabKeepsItsOwnPageAndLocation) {
  go("/teams/t1/roster");
  QPointer<QWidget> roster = page();
  EXPECT_EQ(roster->objectName(), "roster");

  go("/teams/t1/chat?thread=42");
  QPointer<QWidget> chat = page();
  tap(0);
  EXPECT_EQ(page(), roster.data());
  EXPECT_EQ(location(), "/teams/t1/roster");
  tap(2);
  EXPECT_EQ(page(), chat.data());
  EXPECT_EQ(location(), "/teams/t1/chat?thread=42");
  tap(2);  // the tab already shown stays where it was
  EXPECT_EQ(page(), chat.data());
  tap(5);
  EXPECT_EQ(location(), "/teams/t1/hq");
  EXPECT_EQ(page()->objectName(), "teamHq");
  // Moving between tabs of one team does not count as entering it again, so four taps still give a
  // single entry.
  EXPECT_EQ(entered, QStringList({"t1"}));
}

TEST_F(TeamShellTest, SwitchingTeamsOpensTheOtherTabsFreshForTheNewTeam) {
  go("/teams/t1/roster");
  tap(1);
  tap(2);
  QPointer<TeamShell> before = shell();
  // Switches through the scope found from the page, the way a page inside the shell reaches it.
  TeamScope::find(page())->onSwitch("t2", "chat");
  harness.settle();
  // The switch reuses the shell widget; only the team it shows changes.
  EXPECT_EQ(shell(), before.data());
  EXPECT_EQ(location(), "/teams/t2/chat");
  // Chat, branch 2, was just opened for t2, so it alone is fresh. The others count as stale even
  // if they were never visited for t1, as with 3, 4 and 5.
  EXPECT_EQ(shell()->staleTabs(), (std::set<int>{0, 1, 3, 4, 5}));
  EXPECT_EQ(entered, QStringList({"t1", "t2"}));

  tap(0);
  EXPECT_EQ(location(), "/teams/t2/roster");
  tap(1);
  EXPECT_EQ(location(), "/teams/t2/schedule");
  // Opening a stale tab takes it off the set: taps on 0 and 1 leave 3, 4 and 5.
  EXPECT_EQ(shell()->staleTabs(), (std::set<int>{3, 4, 5}));
  // Once opened fresh, a tab keeps its place again.
  tap(0);
  EXPECT_EQ(location(), "/teams/t2/roster");
  EXPECT_EQ(shell()->staleTabs(), (std::set<int>{3, 4, 5}));
}

TEST_F(TeamShellTest, ATabThatIsNoneOfTheSixMarksEveryTabStaleAndOpensTheRoster) {
  go("/teams/t1/chat");
  TeamScope::find(page())->onSwitch("t2", "player-detail");
  harness.settle();
  EXPECT_EQ(location(), "/teams/t2/roster");
  // The roster is what opens, yet branch 0 stays in the set too, because the requested name
  // matched no tab that could be exempted.
  EXPECT_EQ(shell()->staleTabs(), (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(TeamShellTest, EveryTapOnATabWithAnAreaMarksItRead) {
  seed.set("teams/t1/unread/" + uid, {{"chat", true}, {"schedule", true}, {"polls", "yes"}});
  go("/teams/t1/roster");
  // The badge is a flag and not a count: a true mark shows as 1, and anything else shows no badge.
  EXPECT_EQ(narrowBadge(1), 1);
  EXPECT_EQ(narrowBadge(2), 1);
  EXPECT_EQ(narrowBadge(3), std::nullopt);  // not a boolean: no news
  EXPECT_EQ(narrowBadge(0), std::nullopt);

  tap(2);
  EXPECT_EQ(seed.get("teams/t1/unread/" + uid).data().at("chat").toBool(), false);
  EXPECT_EQ(narrowBadge(2), std::nullopt);
  // Reading chat also stamps the member document, besides clearing the unread mark.
  EXPECT_NE(seed.get("teams/t1/members/" + uid).get(platform::docdb::FieldPath({"chatLastReadAt"})), nullptr);

  // Already on Chat: the tap marks it again.
  seed.set("teams/t1/unread/" + uid, {{"chat", true}, {"schedule", true}});
  tap(2);
  EXPECT_EQ(seed.get("teams/t1/unread/" + uid).data().at("chat").toBool(), false);
  EXPECT_EQ(seed.get("teams/t1/unread/" + uid).data().at("schedule").toBool(), true);

  // Roster and Team HQ have no area.
  seed.remove("teams/t1/unread/" + uid);
  tap(0);
  tap(5);
  EXPECT_FALSE(seed.get("teams/t1/unread/" + uid).exists());
}

TEST_F(TeamShellTest, LosingTheMembershipAndTheTeamTogetherLeavesOnce) {
  go("/teams/t1/roster");
  pages.clear();
  // Both documents go before the shell gets to settle, so the loss of the membership and the loss
  // of the team both reach it for one departure.
  seed.remove("teams/t1/members/" + uid);
  seed.remove("teams/t1");
  harness.settle();
  // The shell may already be destroyed or still be waiting for it; either is fine as long as it
  // has left.
  EXPECT_TRUE(shell() == nullptr || shell()->hasLeft());
  EXPECT_EQ(location(), "/teams");
  // One navigation here and an empty queue below show that the second loss added neither another
  // redirect nor another message.
  EXPECT_EQ(pages, QStringList({"/teams"}));
  ASSERT_TRUE(messenger->current().has_value());
  EXPECT_EQ(messenger->current()->text, "You're no longer on Rovers");
  EXPECT_EQ(messenger->current()->type, core::SnackBarType::info);
  EXPECT_EQ(messenger->queued(), 0);
}

// Signing out also ends the user's access to the membership, but it must not be read as removal:
// no message and no redirect.
TEST_F(TeamShellTest, SigningOutIsNoLeavingTheTeam) {
  go("/teams/t1/roster");
  harness.await(harness.auth().signOut());
  harness.settle();
  // The streamed text is evaluated only when the expectation fails, which is exactly when a
  // message exists to dereference.
  EXPECT_FALSE(messenger->current().has_value()) << messenger->current()->text.toStdString();
  EXPECT_EQ(location(), "/teams/t1/roster");
}

TEST_F(TeamShellTest, ATeamLoadedBeforeTheShellListenedIsThatTeam) {
  // Holding this keeps the team provider alive, so the team is loaded before the shell subscribes.
  // The shell then sees no load to take the name from, and the message falls back to "that team".
  const auto kept = keep(teamProvider("t1"));
  harness.settle();
  go("/teams/t1/roster");
  seed.remove("teams/t1/members/" + uid);
  harness.settle();
  EXPECT_EQ(location(), "/teams");
  ASSERT_TRUE(messenger->current().has_value());
  EXPECT_EQ(messenger->current()->text, "You're no longer on that team");
}

TEST_F(TeamShellTest, AfterASwitchThePreviousTeamsNameIsNotTold) {
  // Only t2 is preloaded, so the shell learns the name of t1 but not of t2. If the name were kept
  // across the switch, the message would wrongly say "Rovers".
  const auto kept = keep(teamProvider("t2"));
  harness.settle();
  go("/teams/t1/roster");
  go("/teams/t2/roster");
  seed.remove("teams/t2/members/" + uid);
  harness.settle();
  EXPECT_EQ(location(), "/teams");
  ASSERT_TRUE(messenger->current().has_value());
  EXPECT_EQ(messenger->current()->text, "You're no longer on that team");
}

TEST_F(TeamShellTest, AMemberRemovedFromATeamOfTheirLeagueStays) {
  seed.set("organizations/o1",
           {{"name", "Metro League"}, {"createdBy", "founder"}, {"createdAt", testing::stamp(seed.now())}});
  seed.user(uid, {{"displayName", "ada"}, {"teamIds", docdb::Array{"t1", "t2"}}, {"orgIds", docdb::Array{"o1"}}});
  seed.team("t1", {{"name", "Rovers"}, {"orgId", "o1"}});
  // The user belongs to o1 only, so losing the membership is harmless on t1 but means leaving on
  // t2.
  seed.team("t2", {{"name", "Comets"}, {"orgId", "o2"}});
  go("/teams/t1/roster");
  seed.remove("teams/t1/members/" + uid);
  harness.settle();
  EXPECT_EQ(location(), "/teams/t1/roster");
  EXPECT_FALSE(shell()->hasLeft());
  EXPECT_FALSE(messenger->current().has_value());

  // A team of a league the user is not in is left as any other.
  go("/teams/t2/roster");
  seed.remove("teams/t2/members/" + uid);
  harness.settle();
  EXPECT_EQ(location(), "/teams");
  ASSERT_TRUE(messenger->current().has_value());
  EXPECT_EQ(messenger->current()->text, "You're no longer on Comets");
}

TEST_F(TeamShellTest, TheLeaguesAnnouncementsStandAboveEveryTabButTeamHqWhichShowsThemItself) {
  seed.set(
      "teams/t1/leagueAnnouncements/a1",
      {{"orgId", "o1"}, {"title", "Fields closed"}, {"body", "Rain."}, {"sentAt", docdb::Timestamp{1'700'000'000, 0}}});
  go("/teams/t1/roster");
  auto* strip = shell()->findChild<QWidget*>("team_announcement_strip");
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->isVisibleTo(shell()));
  go("/teams/t1/hq");
  // The strip is hidden and not destroyed, so the same pointer is valid for the next check.
  EXPECT_FALSE(strip->isVisibleTo(shell()));
  go("/teams/t1/schedule");
  EXPECT_TRUE(strip->isVisibleTo(shell()));
}

TEST_F(TeamShellTest, TheStripAsideOnTeamHqFirstStillComesOnTheOtherTabs) {
  seed.set(
      "teams/t1/leagueAnnouncements/a1",
      {{"orgId", "o1"}, {"title", "Fields closed"}, {"body", "Rain."}, {"sentAt", docdb::Timestamp{1'700'000'000, 0}}});
  // Starting on Team HQ covers the case where the strip has never been visible before another tab
  // asks for it.
  go("/teams/t1/hq");
  auto* strip = shell()->findChild<QWidget*>("team_announcement_strip");
  ASSERT_NE(strip, nullptr);
  EXPECT_FALSE(strip->isVisibleTo(shell()));
  go("/teams/t1/roster");
  EXPECT_TRUE(strip->isVisibleTo(shell()));
}

TEST_F(TeamShellTest, NarrowBarHighlightsPaymentsWhileTeamHqIsShown) {
  go("/teams/t1/hq");
  ASSERT_FALSE(layout()->isWide());
  const auto& items = layout()->tabBar()->items();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[4]->tab().label, "Payments");
  // Team HQ is branch 5 and has no item among the five, so the last one, position 4, is
  // highlighted in its place.
  EXPECT_TRUE(items[4]->isSelected());
  EXPECT_EQ(layout()->topBar(), nullptr);
  // A real click: the bar is rebuilt while the tapped item handles it.
  QTest::mouseClick(items[1], Qt::LeftButton);
  harness.settle();
  EXPECT_EQ(location(), "/teams/t1/schedule");
  // The bar is fetched again because `items` belongs to the one replaced during the click.
  EXPECT_TRUE(layout()->tabBar()->items()[1]->isSelected());
}

TEST_F(TeamShellTest, WideRailListsTeamHqFirstWithTheTeamAndSeasonOnTop) {
  seed.season("t1", "s1", 1, "Spring 2027");
  seed.set("teams/t1", {{"name", "Rovers"},
                        {"createdBy", "founder"},
                        {"createdAt", testing::stamp(seed.now())},
                        {"currentSeasonId", "s1"}});
  harness.root().resize(1200, 700);
  go("/teams/t1/schedule");
  ASSERT_TRUE(layout()->isWide());
  const auto& items = layout()->sideNav()->items();
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0]->tab().label, "Team HQ");
  // Team HQ takes position 0 and pushes the others down by one, so schedule, branch 1, is at
  // position 2.
  EXPECT_TRUE(items[2]->isSelected());
  EXPECT_EQ(layout()->tabBar(), nullptr);
  ASSERT_NE(layout()->topBar(), nullptr);
  EXPECT_TRUE(layout()->topBar()->showsTeamName());

  platform::testing::click(items[0]);
  harness.settle();
  EXPECT_EQ(location(), "/teams/t1/hq");
  platform::testing::click(layout()->settingsRow());
  harness.settle();
  // Settings is a route beside the shell's, not one of its branches, so the click leads out of the
  // tabs.
  EXPECT_EQ(location(), "/teams/t1/settings");
}

TEST_F(TeamShellTest, TheSwitchSheetHandsAnotherTeamToTheShell) {
  harness.root().resize(1200, 700);
  go("/teams/t1/chat");
  platform::testing::click(layout()->switchRow());
  harness.settle();
  ASSERT_NE(sheet(), nullptr);
  auto* current = sheet()->content()->findChild<TeamPickRow*>("switch_team_row_t1");
  ASSERT_NE(current, nullptr);
  EXPECT_TRUE(current->isCurrent());
  EXPECT_FALSE(sheet()->content()->findChild<TeamPickRow*>("switch_team_row_t2")->isCurrent());

  // The current team only closes the sheet.
  platform::testing::click(current);
  harness.settle();
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_EQ(location(), "/teams/t1/chat");

  platform::testing::click(layout()->switchRow());
  harness.settle();
  platform::testing::click(sheet()->content()->findChild<TeamPickRow*>("switch_team_row_t2"));
  harness.settle();
  EXPECT_EQ(sheet(), nullptr);
  // The switch keeps the tab: the sheet was opened on chat, so t2 opens on chat and the other five
  // branches become stale.
  EXPECT_EQ(location(), "/teams/t2/chat");
  EXPECT_EQ(shell()->staleTabs(), (std::set<int>{0, 1, 3, 4, 5}));

  platform::testing::click(layout()->switchRow());
  harness.settle();
  // The user has no leagues in this test, so the sheet must list no league rows.
  EXPECT_EQ(sheet()->content()->findChildren<QWidget*>(QRegularExpression("^switch_team_league_")).size(), 0);
  platform::testing::click(sheet()->content()->findChild<core::ui::Pressable*>("switch_team_all_teams"));
  harness.settle();
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_EQ(location(), "/teams");
}

TEST_F(TeamShellTest, TheSwitchSheetListsTheUsersLeaguesAndOpensThem) {
  seed.set("organizations/o1",
           {{"name", "Metro League"}, {"createdBy", "founder"}, {"createdAt", testing::stamp(seed.now())}});
  seed.user(uid, {{"displayName", "ada"}, {"teamIds", docdb::Array{"t1", "t2"}}, {"orgIds", docdb::Array{"o1"}}});
  go("/teams/t1/roster");
  // Opened directly, since the narrow frame has no rail and so no switch row to click.
  showSwitchTeamSheet(page(), "t1");
  harness.settle();
  ASSERT_NE(sheet(), nullptr);
  ASSERT_EQ(sheet()->content()->findChildren<QWidget*>(QRegularExpression("^switch_team_league_")).size(), 1);
  auto* league = static_cast<LeagueLinkRow*>(sheet()->content()->findChild<QWidget*>("switch_team_league_o1"));
  ASSERT_NE(league, nullptr);
  EXPECT_EQ(league->name()->text(), "Metro League");
  platform::testing::click(league);
  harness.settle();
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_EQ(location(), "/organizations/o1");
}

// A team opened from a league's pages is pushed over them: the shell shows
// a way back at either width, and going back there returns to the league.
// A team opened on its own has nothing to go back to and shows none.
TEST_F(TeamShellTest, PushedOverTheLeagueTheShellLeadsBackToIt) {
  for (const int width : {600, 1200}) {
    harness.root().resize(width, 700);
    go("/teams/t1/roster");
    // Asks for the current layout on every call, because the shell on screen changes between the
    // two uses, and picks the button of whichever frame is up.
    const auto backButton = [&]() -> QWidget* {
      return layout()->isWide() ? layout()->topBar()->backButton() : layout()->backButton();
    };
    EXPECT_EQ(backButton(), nullptr) << width;

    go("/organizations/o1");
    // Pushing keeps the league page underneath, which is what gives the shell a way back; go(),
    // used above, leaves nothing to return to.
    m_router.push("/teams/t1/roster");
    harness.settle();
    ASSERT_TRUE(shell()) << width;
    EXPECT_EQ(layout()->isWide(), width >= 840);
    QWidget* back = backButton();
    ASSERT_NE(back, nullptr) << width;
    EXPECT_TRUE(back->isVisible()) << width;
    EXPECT_EQ(back->toolTip(), "Back");
    platform::testing::click(back);
    EXPECT_EQ(location(), "/organizations/o1") << width;
  }
}

}  // namespace
}  // namespace qv::teams
