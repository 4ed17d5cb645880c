// My teams over the user's teams and leagues: the order of the cards, the
// two empty states, the app bar and where each tap leads.
#include "features/teams/views/my_teams/my_teams_screen.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>
#include <stdexcept>

#include "backend/leagues/leagues_server.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/lists/pav_list_view.h"
#include "core/ui/navigation/league_setup_prompt.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/views/demo/demo_league_banner.h"
#include "features/leagues/views/home/league_picker_sheet.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "features/teams/views/common/team_summary_card.h"
#include "features/teams/views/my_teams/my_teams_list.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;
using testing::labelledRoute;

// Each test stores the user, teams and leagues, calls open(), then checks the screen or taps
// something and compares location(). Only "/teams" gets the page under test; the other routes
// exist so that a tap has somewhere to lead.
class MyTeamsTest : public testing::TeamsScreenTest {
 protected:
  MyTeamsTest() : TeamsScreenTest({&backend::leagues::installLeaguesServer}) {
    // The helpers below write under this id, so it has to be set before a test seeds anything.
    uid = harness.signIn("ada");
    startRouter({{.path = "/teams", .name = "teams", .builder = myTeamsPage()},
                 labelledRoute("/teams/create", "create-team"),
                 labelledRoute("/join", "join"),
                 labelledRoute("/account/settings", "settings"),
                 labelledRoute("/organizations/new", "create-organization"),
                 labelledRoute("/organizations/:orgId", "league"),
                 labelledRoute("/teams/:teamId/roster", "roster")});
  }
  // Settles after writing, so a call made while the screen is open can be followed directly by
  // expectations on the new state.
  void user(docdb::Map data) {
    seed.user(uid, std::move(data));
    harness.settle();
  }
  // Does not settle, unlike user(); the tests call open() afterwards, which does. The ids in
  // `teamIds` need no team documents behind them.
  void league(const QString& id, const QString& name, docdb::Array teamIds) {
    seed.set("organizations/" + id, {{"name", name},
                                     {"createdBy", uid},
                                     {"ownerUid", uid},
                                     {"teamIds", std::move(teamIds)},
                                     {"createdAt", testing::stamp(seed.now())}});
  }
  // The root gets its size before the route is entered, so the page is built at that width. The
  // default 600 lies below kWideWidth (840); 1200 lies above it.
  void open(int width = 600) {
    harness.root().resize(width, 800);
    go("/teams");
    harness.settle();
  }
  MyTeamsScreen* screen() const { return shown<MyTeamsScreen>(); }
  // Gives an empty list when no team list is shown, so such a case fails in the comparison instead
  // of dereferencing null.
  QStringList cardNames() const {
    QStringList names;
    if (screen()->teamList()) {
      for (const TeamSummary& summary : screen()->teamList()->summaries()) names << summary.team.name;
    }
    return names;
  }
  // Needs a shown team list, since teamList() is not checked here. An unknown id throws, which
  // fails the test at that point.
  const TeamSummary& card(const QString& teamId) const {
    for (const TeamSummary& summary : screen()->teamList()->summaries()) {
      if (summary.team.id == teamId) return summary;
    }
    throw std::out_of_range("no card");
  }
  // A real click on the team's card.
  void click(const QString& teamId) {
    // The rows are not widgets, so the card is located by its team id through the model index, and
    // the click goes to the viewport at the row's centre.
    core::ui::PavListView* list = screen()->teamList()->list();
    const QRect row = list->visualRect(list->indexOfKey(teamId));
    ASSERT_TRUE(row.isValid());
    // A row scrolled out of view would have its centre outside the viewport and the click would
    // miss it. A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(list->viewport()->rect().contains(row.center()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    harness.settle();
  }
  // Null means either that no child has this object name or that the child is not a W. The default
  // type lets the result go straight into tap().
  template <class W = core::ui::Pressable>
  W* find(const QString& name) const {
    return screen()->findChild<W*>(name);
  }
  // Accepts null from find() and records a failure instead of clicking. Settling afterwards lets
  // the navigation finish before location() is read.
  void tap(core::ui::Pressable* pressable) {
    ASSERT_NE(pressable, nullptr);
    platform::testing::click(pressable);
    harness.settle();
  }

  QString uid;
};

TEST_F(MyTeamsTest, TeamsWithARunningSeasonComeFirstThenByName) {
  user({{"displayName", "Ada"}, {"teamIds", docdb::Array{"t1", "t2", "t3"}}});
  seed.team("t1", {{"name", "Zebras"}});
  seed.team("t2", {{"name", "owls"}, {"currentSeasonId", "s1"}});
  seed.team("t3", {{"name", "Hawks"}});
  seed.season("t2", "s1", 1, "Fall 2026");
  for (const char* team : {"t1", "t2", "t3"}) seed.member(team, uid, "coach");
  open();
  EXPECT_EQ(screen()->title()->text(), "ADA");
  // Only t2 has a current season, so "owls" leads; Hawks and Zebras follow by name although t1 was
  // listed first.
  EXPECT_EQ(cardNames(), (QStringList{"owls", "Hawks", "Zebras"}));
  // The stored role "coach" is shown as MANAGER, and the season's name is put in capitals.
  EXPECT_EQ(teamSummaryLine(card("t2"), false), "MANAGER · FALL 2026");
  // A team without a running season is drawn dimmed.
  EXPECT_EQ(teamSummaryOpacity(card("t1")), 0.55);
  EXPECT_EQ(find<QWidget>("my_teams_subtitle"), nullptr);
  ASSERT_NE(screen()->findChild<core::ui::LeagueSetupPrompt*>(), nullptr);
  // One list, no widget per card, as tall as its three cards.
  core::ui::PavListView* list = screen()->teamList()->list();
  // The height limit is three times the first row's height plus the frame at top and bottom, so
  // all three cards fit without scrolling.
  EXPECT_EQ(list->maximumHeight(), 3 * list->sizeHintForRow(0) + 2 * list->frameWidth());
  EXPECT_EQ(screen()->findChildren<core::ui::Pressable*>(QRegularExpression("^team_summary_")).size(), 0);

  // A new team joins the shown list in place.
  list->setCurrentIndex(list->indexOfKey("t3"));
  // The team and its membership are stored before the user document names t4, because user() is
  // the call that settles.
  seed.team("t4", {{"name", "Ibis"}});
  seed.member("t4", uid, "player");
  user({{"displayName", "Ada"}, {"teamIds", docdb::Array{"t1", "t2", "t3", "t4"}}});
  // The same pointer shows that the list widget was kept rather than rebuilt, which is what lets
  // the current row survive.
  EXPECT_EQ(screen()->teamList()->list(), list);
  EXPECT_EQ(cardNames(), (QStringList{"owls", "Hawks", "Ibis", "Zebras"}));
  // Ibis lands below Hawks, so t3 stays current at row 1 both before and after the update.
  EXPECT_EQ(list->currentIndex(), list->indexOfKey("t3"));

  click("t3");
  EXPECT_EQ(location(), "/teams/t3/roster");
}

TEST_F(MyTeamsTest, TheWideListSaysHowManyTeamsOneLoginHolds) {
  user({{"displayName", "Ada"}, {"teamIds", docdb::Array{"t1"}}});
  seed.team("t1", {{"name", "Rovers"}});
  seed.member("t1", uid, "player");
  open(1200);
  ASSERT_TRUE(screen()->isWide());
  ASSERT_NE(find<core::ui::ThemedText>("my_teams_subtitle"), nullptr);
  EXPECT_EQ(find<core::ui::ThemedText>("my_teams_subtitle")->text(), "One team, one login.");
  // No season was seeded for t1, which gives the dormant status.
  EXPECT_EQ(teamSeasonStatus(card("t1")), "DORMANT");
  // The cast is unchecked and relies on the list using this delegate class.
  EXPECT_TRUE(static_cast<TeamSummaryCardDelegate*>(screen()->teamList()->list()->itemDelegate())->isWide());
  // The list takes its full width, not just what its buttons need: the
  // cards' role and season line stays whole beside the status column.
  EXPECT_EQ(screen()->teamList()->width(), MyTeamsScreen::kListMaxWidth);
  tap(find("no_team_create"));
  EXPECT_EQ(location(), "/teams/create");
}

TEST_F(MyTeamsTest, WithoutTeamsOrLeaguesTheEmptyStateOffersToCreateOrJoin) {
  // The user has no display name here, so the title falls back to "MY ACCOUNT".
  user({{"teamIds", docdb::Array{}}});
  open();
  EXPECT_EQ(screen()->title()->text(), "MY ACCOUNT");
  auto* card = find<core::ui::EmptyStateCard>("my_teams_empty");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->title()->text(), "No teams yet.");
  EXPECT_EQ(screen()->leagueButton(), nullptr);
  tap(find("my_teams_empty_join"));
  EXPECT_EQ(location(), "/join");
}

TEST_F(MyTeamsTest, ALeagueRunnerWithoutTeamsIsPointedToTheirLeague) {
  user({{"displayName", "Ada"}, {"teamIds", docdb::Array{}}, {"orgIds", docdb::Array{"o1"}}});
  league("o1", "Metro League", {"x1"});
  open();
  auto* card = find<core::ui::EmptyStateCard>("my_teams_league_empty");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->title()->text(), "No personal teams yet.");
  // The count comes from the league's `teamIds`: the single id "x1" gives "1 team lives", in the
  // singular, though no such team is stored.
  EXPECT_EQ(card->body()->text(),
            "You run Metro League - its 1 team lives there, not here. This screen is for a team you'd personally "
            "play or coach on.");
  ASSERT_NE(screen()->leagueButton(), nullptr);
  // leagueButton() returns a plain QWidget, hence the cast. With one league the tap goes straight
  // there, without a picker.
  tap(static_cast<core::ui::Pressable*>(screen()->leagueButton()));
  EXPECT_EQ(location(), "/organizations/o1");
}

TEST_F(MyTeamsTest, WithTwoLeaguesTheFirstOneIsNamed) {
  user({{"displayName", "Ada"}, {"teamIds", docdb::Array{}}, {"orgIds", docdb::Array{"o1", "o2"}}});
  league("o1", "Metro League", {});
  league("o2", "County League", {"a", "b"});
  open();
  auto* card = find<core::ui::EmptyStateCard>("my_teams_league_empty");
  ASSERT_NE(card, nullptr);
  // Zero takes the plural. County League holds two teams, so the count also tells which league was
  // used.
  EXPECT_TRUE(card->body()->text().contains("Metro League - its 0 teams live there"));
  // This button opens the league named in the card directly, even when there are two; the app
  // bar's button asks first.
  tap(find("my_teams_empty_open_league"));
  EXPECT_EQ(location(), "/organizations/o1");
}

TEST_F(MyTeamsTest, WithTwoLeaguesTheAppBarButtonAsksWhichLeague) {
  user({{"displayName", "Ada"}, {"teamIds", docdb::Array{}}, {"orgIds", docdb::Array{"o1", "o2"}}});
  league("o1", "Metro League", {});
  league("o2", "County League", {"a", "b"});
  open();
  ASSERT_NE(screen()->leagueButton(), nullptr);
  QStringList texts;
  // The label is nested somewhere inside the button, so every descendant is searched, and the
  // texts found are printed on failure.
  for (QWidget* child : screen()->leagueButton()->findChildren<QWidget*>()) {
    if (auto* text = dynamic_cast<core::ui::ThemedText*>(child)) texts << text->text();
  }
  EXPECT_TRUE(texts.contains("Open Metro League")) << texts.join(", ").toStdString();
  tap(static_cast<core::ui::Pressable*>(screen()->leagueButton()));
  // The sheet is looked up from the root, as it is hosted outside the screen's own children.
  core::ui::SheetHost* sheet = core::ui::SheetHost::topmost(&harness.root());
  ASSERT_NE(sheet, nullptr);
  auto* picker = sheet->findChild<leagues::LeaguePickerSheet*>();
  ASSERT_NE(picker, nullptr);
  // The first league is preselected, and the location must not change until the choice is
  // confirmed.
  EXPECT_EQ(picker->selected(), "o1");
  EXPECT_EQ(location(), "/teams");
  // Picking the league that is not preselected proves that the destination follows the choice and
  // not the default.
  picker->select("o2");
  platform::testing::click(picker->continueButton());
  harness.settle();
  EXPECT_EQ(location(), "/organizations/o2");
}

TEST_F(MyTeamsTest, TheLeagueOfferedShowsTheDemoBannerWhileItIsADemo) {
  user({{"displayName", "Ada"}, {"teamIds", docdb::Array{}}, {"orgIds", docdb::Array{"o1"}}});
  league("o1", "Demo League", {});
  open();
  // The league is merely named "Demo League" so far; without the `demo` field no banner appears.
  EXPECT_EQ(screen()->demoBanner(), nullptr);
  // The same league is written again with `demo` set while the screen is open, so the banner has
  // to appear through a live update.
  seed.set("organizations/o1", {{"name", "Demo League"},
                                {"createdBy", uid},
                                {"ownerUid", uid},
                                {"teamIds", docdb::Array{}},
                                {"createdAt", testing::stamp(seed.now())},
                                {"demo", true}});
  harness.settle();
  ASSERT_NE(screen()->demoBanner(), nullptr);
  auto* banner = screen()->demoBanner()->findChild<leagues::DemoLeagueBanner*>();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->sentence()->text().endsWith("It clears itself out within a day.")) << "no expiry stored";
  EXPECT_NE(find<QWidget>("exit_demo_button"), nullptr);
}

TEST_F(MyTeamsTest, AppSettingsOpenAboveTheList) {
  user({{"teamIds", docdb::Array{}}});
  open();
  tap(static_cast<core::ui::Pressable*>(screen()->settingsButton()));
  EXPECT_EQ(location(), "/account/settings");
  // Being able to pop shows that settings was pushed on top of "/teams" and did not replace it.
  EXPECT_TRUE(router->canPop());
}

}  // namespace
}  // namespace qv::teams
