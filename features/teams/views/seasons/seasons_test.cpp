// Seasons on the client's session: the start-season sheet and its batch, the
// view without a season, the scope of the running one, the settings card,
// and the history and detail pages.
#include <gtest/gtest.h>

#include <QLabel>

#include "backend/dues/dues_server.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/accounts/views/settings_frame/titled_page.h"
#include "features/teams/state/season_name_suggestion.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "features/teams/views/seasons/current_season_scope.h"
#include "features/teams/views/seasons/no_season_view.h"
#include "features/teams/views/seasons/season_detail_screen.h"
#include "features/teams/views/seasons/season_history_screen.h"
#include "features/teams/views/seasons/season_rows.h"
#include "features/teams/views/seasons/start_season_sheet.h"
#include "features/teams/views/seasons/team_season_card.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;
using testing::labelledRoute;

// Query results and expected lists both pass through here, so the comparisons don't depend on
// document order.
QStringList sorted(QStringList list) {
  list.sort();
  return list;
}

// The dates sit on the edges of the seasons: February 28 is still winter and March 1 spring,
// November 30 still fall. December 14, 2026 gives "Winter 2027", because December counts towards
// the year that follows.
TEST(SuggestSeasonNameTest, NamesTheSeasonOfTheMonthAndDecemberForTheComingYear) {
  const std::vector<std::pair<QDate, QString>> cases{
      {QDate(2026, 12, 14), "Winter 2027"}, {QDate(2027, 1, 1), "Winter 2027"},  {QDate(2027, 2, 28), "Winter 2027"},
      {QDate(2027, 3, 1), "Spring 2027"},   {QDate(2027, 5, 31), "Spring 2027"}, {QDate(2027, 6, 1), "Summer 2027"},
      {QDate(2027, 8, 31), "Summer 2027"},  {QDate(2027, 9, 1), "Fall 2027"},    {QDate(2027, 10, 15), "Fall 2027"},
      {QDate(2027, 11, 30), "Fall 2027"},
  };
  for (const auto& [date, name] : cases) EXPECT_EQ(suggestSeasonName(date), name) << date.toString().toStdString();
}

// Each test starts with ada signed in as coach of team t1, whose running season is s1, "Fall
// 2026", and with the roster route open. The helpers drive the start sheet through real clicks and
// read the outcome back from the stored documents, not from the widgets.
class SeasonsTest : public testing::TeamsScreenTest {
 protected:
  SeasonsTest() : TeamsScreenTest({&backend::dues::installDuesServer}) {
    uid = signInWithTeams("ada", {"t1"});
    seed.team("t1", {{"name", "Rovers"}, {"currentSeasonId", "s1"}});
    seed.season("t1", "s1", 1, "Fall 2026");
    seed.member("t1", uid, "coach");
    // The history page pushes "season-detail" by name, so these route names are part of what is
    // tested.
    startRouter({{.path = "/teams/:teamId/seasons", .name = "season-history", .builder = seasonHistoryPage()},
                 {.path = "/teams/:teamId/seasons/:seasonId", .name = "season-detail", .builder = seasonDetailPage()},
                 labelledRoute("/teams/:teamId/roster", "roster")});
    go("/teams/t1/roster");
  }

  void openSheet() {
    openStartSeasonSheet(page(), "t1");
    harness.settle();
    // A failed ASSERT leaves this helper but not the test that called it, so the test's next lines
    // still run.
    ASSERT_NE(sheet(), nullptr);
  }
  // Looks in the topmost sheet host and gives null when there is none, which is how the tests see
  // that a sheet has closed.
  StartSeasonSheet* sheet() const {
    core::ui::SheetHost* host = core::ui::SheetHost::topmost(&harness.root());
    return host ? host->findChild<StartSeasonSheet*>() : nullptr;
  }
  // Needs an open sheet, as sheet() is used without a null check. The text replaces the suggested
  // name, and settling lets the start finish before the test looks at the result.
  void startWith(const QString& name) {
    sheet()->nameField()->setText(name);
    platform::testing::click(sheet()->startButton());
    harness.settle();
  }
  docdb::Map team() { return seed.get("teams/t1").data(); }
  QString currentSeasonId() {
    const docdb::Map data = team();
    const auto found = data.find("currentSeasonId");
    // An empty string stands for a team without the field, so tests can compare the result
    // directly.
    return found == data.end() ? QString() : found->second.toString();
  }
  // Names come back in alphabetical order, not in order of creation, and from team t1 whatever
  // team the test is about.
  QStringList seasonNames() {
    QStringList names;
    const docdb::QuerySnapshot seasons = harness.await(harness.trusted().collection("teams/t1/seasons").get());
    for (const auto& doc : seasons.docs()) names << doc.data().at("name").toString();
    return sorted(names);
  }
  // The document ids under rosterEntries are the members' uids, or ids such as "p1" for seeded
  // players. The path is fixed to team t1.
  QStringList rosterOf(const QString& seasonId) {
    QStringList uids;
    const docdb::QuerySnapshot entries =
        harness.await(harness.trusted().collection("teams/t1/seasons/" + seasonId + "/rosterEntries").get());
    for (const auto& doc : entries.docs()) uids << doc.id();
    return sorted(uids);
  }
  // Days forward on the app's clock to the local noon of that date.
  void clockTo(const QDate& date) {
    // Noon keeps the target well away from midnight, where a small shift would change the local
    // date.
    const auto target = std::chrono::system_clock::time_point(
        std::chrono::milliseconds(QDateTime(date, QTime(12, 0)).toMSecsSinceEpoch()));
    // Moves by the difference between the target and the app's present time, so the date has to
    // lie after the clock's current one.
    harness.advance(std::chrono::duration_cast<std::chrono::milliseconds>(target - harness.clock().now()));
  }

  QString uid;
};

// The clock moves before the sheet opens, because the suggestion is made at the sheet's first
// render and isn't refreshed later.
TEST_F(SeasonsTest, TheSheetSuggestsTheNameOfTheSeasonOnTheAppsClock) {
  clockTo(QDate(2026, 12, 14));
  openSheet();
  EXPECT_EQ(sheet()->nameField()->text(), "Winter 2027");
}

// Three entries cover the cases: p1 is a full player, p2 is inactive and must stay behind, and the
// coach's own entry is manager-only and must come along with that flag.
TEST_F(SeasonsTest, StartingCarriesTheActiveEntriesForwardInOneBatch) {
  seed.rosterEntry("t1", "s1", "p1", {{"displayName", "Pat"}, {"position", "Goalie"}, {"jerseyNumber", 9}});
  seed.rosterEntry("t1", "s1", "p2", {{"active", false}});
  seed.rosterEntry("t1", "s1", uid, {{"managerOnly", true}});
  openSheet();
  EXPECT_TRUE(sheet()->carryForwardRow()->isVisibleTo(sheet()));
  EXPECT_EQ(sheet()->carryForwardText()->text(), "Carry forward the roster from Fall 2026 (active players only)");
  // The spaces around the name check that it is trimmed: the stored season is expected to be
  // "Spring 2027".
  startWith("  Spring 2027  ");

  EXPECT_EQ(sheet(), nullptr) << "the sheet closes once the season started";
  const QString next = currentSeasonId();
  ASSERT_NE(next, "s1");
  EXPECT_EQ(seasonNames(), (QStringList{"Fall 2026", "Spring 2027"}));
  const docdb::Map season = seed.get("teams/t1/seasons/" + next).data();
  // Both dates must exist as explicit nulls; at() would throw if the field were absent.
  EXPECT_EQ(season.at("startDate").type(), docdb::ValueType::Null);
  EXPECT_EQ(season.at("endDate").type(), docdb::ValueType::Null);
  EXPECT_EQ(rosterOf(next), sorted({"p1", uid}));
  const docdb::Map carried = seed.get("teams/t1/seasons/" + next + "/rosterEntries/p1").data();
  EXPECT_EQ(carried.at("displayName").toString(), "Pat");
  EXPECT_EQ(carried.at("position").toString(), "Goalie");
  EXPECT_EQ(carried.at("jerseyNumber").toInteger(), 9);
  EXPECT_TRUE(seed.get("teams/t1/seasons/" + next + "/rosterEntries/" + uid).data().at("managerOnly").toBool());
  EXPECT_EQ(rosterOf("s1"), sorted({"p1", "p2", uid})) << "the previous season keeps its roster";
  EXPECT_EQ(seed.get("teams/t1/seasons/s1").data().count("endDate"), 0u) << "the previous season is left as it was";
}

// Two ways to carry nothing: the user clears the box although s1 has a player, or the team has no
// earlier season and the row stays hidden.
TEST_F(SeasonsTest, WithTheBoxUncheckedOrNoEarlierSeasonNothingIsCarried) {
  seed.rosterEntry("t1", "s1", "p1");
  openSheet();
  platform::testing::click(sheet()->carryForwardRow());
  EXPECT_FALSE(sheet()->carriesForward());
  startWith("Spring 2027");
  EXPECT_EQ(rosterOf(currentSeasonId()), QStringList{});

  // t2 has neither a season nor a currentSeasonId, so the start has no source for a roster.
  seed.team("t2", {{"name", "Owls"}});
  seed.member("t2", uid, "admin");
  openStartSeasonSheet(page(), "t2");
  harness.settle();
  EXPECT_FALSE(sheet()->carryForwardRow()->isVisibleTo(sheet()));
  startWith("First");
  const docdb::Map owls = seed.get("teams/t2").data();
  // This still reads t1, whose s1 keeps its one player p1 after both starts.
  EXPECT_EQ(rosterOf("s1").size(), 1);
  EXPECT_NE(owls.find("currentSeasonId"), owls.end());
}

// Three spaces count as no name. The sheet stays open, no season is written and no message
// appears, unlike a start that fails.
TEST_F(SeasonsTest, ABlankNameStartsNothingAndSaysNothing) {
  openSheet();
  startWith("   ");
  EXPECT_NE(sheet(), nullptr);
  EXPECT_EQ(seasonNames(), QStringList{"Fall 2026"});
  EXPECT_EQ(snackbar(), "");
}

TEST_F(SeasonsTest, AFailedBatchWritesNothingAndKeepsTheSheetWithItsText) {
  // The team document is gone: its update fails, and with it the season.
  seed.rosterEntry("t1", "s1", "p1");
  seed.remove("teams/t1");
  // Lets the removal reach the app before the sheet opens.
  harness.settle();
  openSheet();
  startWith("Spring 2027");
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->nameField()->text(), "Spring 2027");
  // The season and the team update belong to one batch, so the failed update must leave no "Spring
  // 2027" behind.
  EXPECT_EQ(seasonNames(), QStringList{"Fall 2026"});
  EXPECT_NE(snackbar(), "");
}

// Seeding the member again replaces the coach role from the fixture. The sheet can still be
// opened, but the start must be refused: the sheet stays, s1 remains current and no season is
// added.
TEST_F(SeasonsTest, APlayerCannotStartASeason) {
  seed.member("t1", uid, "player");
  seed.rosterEntry("t1", "s1", "p1");
  openSheet();
  startWith("Spring 2027");
  EXPECT_NE(sheet(), nullptr);
  EXPECT_EQ(currentSeasonId(), "s1");
  EXPECT_EQ(seasonNames(), QStringList{"Fall 2026"});
}

TEST_F(SeasonsTest, TheViewWithoutASeasonSaysWhatBecameOfTheLastOne) {
  Season fall{.id = "s1", .name = "Fall 2026", .createdAt = seed.now()};
  // The flag says whether the reader may start a season: with false the text refers to a coach or
  // admin, with true it invites to start one.
  EXPECT_EQ(noSeasonBody(fall, false), "Fall 2026 has ended. Ask a coach or admin to start the next one.");
  // With an end date the text names the day, so March 3 appears as "MAR 3"; without a last season
  // that sentence is dropped.
  fall.endDate = core::DateTime::local(2026, 3, 3, 12);
  EXPECT_EQ(noSeasonBody(fall, true),
            "Last season wrapped MAR 3. Start the next one and the schedule, roster, and dues carry over.");
  EXPECT_EQ(noSeasonBody(std::nullopt, true), "Start the next one and the schedule, roster, and dues carry over.");

  NoSeasonView player("t1", "Rovers", false, true);
  // The view is a local with a parent. It is destroyed at the end of the test, before the harness,
  // and so takes itself out of the root's children before the root could delete it.
  player.setParent(&harness.root());
  player.rebuildNow();
  harness.settle();
  // No button at all may be offered here, not merely a disabled one.
  EXPECT_TRUE(player.card()->findChildren<core::ui::PavButton*>().isEmpty());
  EXPECT_EQ(player.card()->body()->text(), "Fall 2026 has ended. Ask a coach or admin to start the next one.");
}

// Follows one team from no season to a running one: the scope first shows the view without a
// season, then swaps to the built content once the sheet has started "Spring 2027".
TEST_F(SeasonsTest, TheScopeShowsTheRunningSeasonOrTheViewWithoutOne) {
  seed.team("t2", {{"name", "Owls"}});
  seed.member("t2", uid, "admin");
  // The content is a label holding the id passed to the builder, so the test can compare it with
  // the team's currentSeasonId.
  CurrentSeasonScope scope("t2", false, [](const QString& seasonId) { return new QLabel(seasonId); });
  scope.setParent(&harness.root());
  scope.show();
  scope.rebuildNow();
  harness.settle();
  auto* none = qobject_cast<NoSeasonView*>(scope.current());
  ASSERT_NE(none, nullptr);
  auto* start = none->card()->findChild<core::ui::PavButton*>("no_season_start");
  ASSERT_NE(start, nullptr) << "an admin may start one";
  platform::testing::click(start);
  harness.settle();
  startWith("Spring 2027");
  auto* content = qobject_cast<QLabel*>(scope.current());
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->text(), seed.get("teams/t2").data().at("currentSeasonId").toString());
}

// A start date wins over the creation day: the same season reads "MAR 3" from createdAt and "APR
// 9" once startDate is set. No season at all reads "DORMANT".
TEST_F(SeasonsTest, TheSeasonCardShowsTheCreationDayWithoutAStartDate) {
  const Season spring{.id = "s2", .name = "Spring", .createdAt = core::DateTime::local(2026, 3, 3, 12)};
  EXPECT_EQ(seasonStatusLine(spring), "RUNNING · STARTED MAR 3");
  Season started = spring;
  started.startDate = core::DateTime::local(2026, 4, 9, 12);
  EXPECT_EQ(seasonStatusLine(started), "RUNNING · STARTED APR 9");
  EXPECT_EQ(seasonStatusLine(std::nullopt), "DORMANT");

  // The 3 passed in is the count that the history row is expected to show.
  TeamSeasonCard card("t1", std::nullopt, 3, false, true);
  EXPECT_EQ(card.name()->text(), "No season running");
  EXPECT_EQ(card.historyRow()->valueText()->text(), "3");
}

// Runs the whole path: one season in the list, a second one started on top of it, then the older
// one opened by its row.
TEST_F(SeasonsTest, HistoryMarksTheRunningSeasonAndDetailListsWhatASeasonHeld) {
  go("/teams/t1/seasons");
  auto* history = shown<SeasonHistoryScreen>();
  ASSERT_EQ(history->rows().size(), 1);
  EXPECT_NE(history->rows()[0]->currentTag(), nullptr);

  seed.rosterEntry("t1", "s1", "p1", {{"displayName", "zed"}});
  // Amy is inactive, and her id sorts after zed's. The detail page must list her all the same, and
  // first, because it orders by name.
  seed.rosterEntry("t1", "s1", "p2", {{"displayName", "Amy"}, {"active", false}});
  seed.set("teams/t1/seasons/s1/events/e1", {{"type", "game"},
                                             {"title", "vs Owls"},
                                             {"startTime", testing::stamp(seed.now())},
                                             {"createdBy", uid},
                                             {"createdAt", testing::stamp(seed.now())}});
  seed.set("teams/t1/seasons/s1/paymentRequests/r1",
           {{"title", "Fees"}, {"amountCents", 4000}, {"createdBy", uid}, {"createdAt", testing::stamp(seed.now())}});
  // Rows come newest first, so the new season needs a later creation time than s1 to land in row
  // 0.
  harness.advance(std::chrono::minutes(5));  // the seeded season is a minute after the start
  openStartSeasonSheet(page(), "t1");
  harness.settle();
  platform::testing::click(sheet()->carryForwardRow());
  startWith("Spring 2027");
  // rows() is asked again after each change, since the earlier row widgets may have been replaced.
  ASSERT_EQ(history->rows().size(), 2);
  EXPECT_EQ(history->rows()[0]->name()->text(), "Spring 2027");
  EXPECT_NE(history->rows()[0]->currentTag(), nullptr);
  // The mark has moved: one season at a time carries the tag.
  EXPECT_EQ(history->rows()[1]->currentTag(), nullptr);

  history->rows()[1]->tap();
  harness.settle();
  EXPECT_EQ(location(), "/teams/t1/seasons/s1");
  auto* detail = shown<SeasonDetailScreen>();
  EXPECT_EQ(detail->page()->title()->text(), "Fall 2026");
  QStringList names;
  for (auto* row : detail->findChildren<SeasonRosterRow*>()) names << row->name()->text();
  EXPECT_EQ(names, (QStringList{"Amy", "zed"}));
  ASSERT_EQ(detail->findChildren<SeasonEventRow*>().size(), 1);
  QStringList headings;
  // RuledHeading is found with dynamic_cast, which works without Qt meta-object data for the
  // class, unlike a typed findChildren.
  for (QWidget* widget : detail->findChildren<QWidget*>()) {
    if (auto* heading = dynamic_cast<core::ui::RuledHeading*>(widget)) headings << heading->shownTitle();
  }
  // The counts match the seeded data: two roster entries including the inactive one, one event,
  // one payment request.
  EXPECT_EQ(headings, (QStringList{"ROSTER · 2", "SCHEDULE · 1", "PAYMENTS · 1"}));
}

}  // namespace
}  // namespace qv::teams
