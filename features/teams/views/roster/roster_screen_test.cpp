// The roster tab over the database and the backend: sorting and filtering,
// the lists on narrow and wide layouts, the side panel and the dues column
// with its figures from the dues ledger.
#include "features/teams/views/roster/roster_screen.h"

#include <gtest/gtest.h>

#include <QTest>

#include "backend/dues/dues_server.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/display/availability_views.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/figures.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/lists/pav_list_view.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "features/teams/views/pending_invites/pending_invite_row.h"
#include "features/teams/views/pending_invites/pending_invites_list.h"
#include "features/teams/views/roster/position_filter_pills.h"
#include "features/teams/views/roster/roster_row_preview.h"
#include "platform/testing/harness/render_moments.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;
using core::ui::Availability;
using schedule::RosterRow;
using testing::labelledRoute;

// The uid doubles as the display name, so a test can read a name order straight from the uids. An
// empty position is stored as no position at all, which is how the sorting tests get rows without
// one.
RosterRow row(const QString& uid, std::optional<int> number, const QString& position = {},
              TeamRole role = TeamRole::player) {
  RosterRow shown{.member = TeamMember{.uid = uid, .displayName = uid, .role = role}};
  shown.entry = RosterEntry{
      .uid = uid, .position = position.isEmpty() ? std::nullopt : std::optional(position), .jerseyNumber = number};
  return shown;
}

// Reduces rows to their uids in order, so that one comparison checks the whole order and a failure
// prints short lists.
QStringList uidsOf(const std::vector<RosterRow>& rows) {
  QStringList uids;
  for (const RosterRow& shown : rows) uids << shown.member.uid;
  return uids;
}

// The numbers are a=7, c=12 and d=3, and b has none. Ascending gives 3, 7, 12 and descending 12,
// 7, 3, with b at the end both times, so the direction reverses only the rows that have a value.
TEST(RosterOrderTest, RowsWithoutANumberOrPositionStayLastInBothDirections) {
  const std::vector<RosterRow> rows{row("a", 7, "Goalie"), row("b", std::nullopt), row("c", 12, "defense"),
                                    row("d", 3)};
  std::vector<RosterRow> sorted = rows;
  sortRosterRows(sorted, RosterSortColumn::number, true);
  EXPECT_EQ(uidsOf(sorted), (QStringList{"d", "a", "c", "b"}));
  sortRosterRows(sorted, RosterSortColumn::number, false);
  EXPECT_EQ(uidsOf(sorted), (QStringList{"c", "a", "d", "b"}));
  // Each sort works on the result of the one before. Only a and c have a position, so they lead,
  // and d and b follow in the order the number sort left them.
  sortRosterRows(sorted, RosterSortColumn::position, true);
  EXPECT_EQ(uidsOf(sorted), (QStringList{"c", "a", "d", "b"})) << "lower case: defense before goalie";
  sortRosterRows(sorted, RosterSortColumn::position, false);
  EXPECT_EQ(uidsOf(sorted), (QStringList{"a", "c", "d", "b"}));
}

TEST(RosterOrderTest, NamesSortIgnoringCase) {
  std::vector<RosterRow> rows{row("bea", 1), row("Amy", 2), row("carl", 3)};
  sortRosterRows(rows, RosterSortColumn::name, true);
  EXPECT_EQ(uidsOf(rows), (QStringList{"Amy", "bea", "carl"}));
  sortRosterRows(rows, RosterSortColumn::name, false);
  EXPECT_EQ(uidsOf(rows), (QStringList{"carl", "bea", "Amy"}));
}

// "goalie" differs from "Goalie" by case alone and is left out, and "Any" is a position like the
// others here. Without a filter all five rows stay, even "e", which has no roster entry.
TEST(RosterOrderTest, TheFilterMatchesThePositionExactly) {
  const std::vector<RosterRow> rows{row("a", 1, "Goalie"), row("b", 2, "goalie"), row("c", 3, "Any"), row("d", 4),
                                    RosterRow{.member = TeamMember{.uid = "e"}}};
  EXPECT_EQ(uidsOf(filterRosterRows(rows, QString("Goalie"))), QStringList{"a"});
  EXPECT_EQ(uidsOf(filterRosterRows(rows, std::nullopt)).size(), 5);
  EXPECT_TRUE(filterRosterRows(rows, QString("Defense")).empty());
}

TEST(RosterOrderTest, AManagerWhoPlaysCountsAsAPlayerToo) {
  // A coach marked managerOnly counts as a manager and not as a player. The admin "a" lacks that
  // mark and counts in both groups, so three rows give two players (a, p) and two managers (a, c).
  RosterRow coachOnly = row("c", std::nullopt, {}, TeamRole::coach);
  coachOnly.entry->managerOnly = true;
  const std::vector<RosterRow> rows{row("a", 7, {}, TeamRole::admin), coachOnly, row("p", 9)};
  const RosterCounts counts = rosterCounts(rows);
  EXPECT_EQ(counts.players, 2);
  EXPECT_EQ(counts.managers, 2);
}

TEST(RosterOrderTest, TappingAColumnFlipsItOrStartsAscending) {
  RosterSort sort;
  sort.tap(RosterSortColumn::number);
  EXPECT_EQ(sort, (RosterSort{RosterSortColumn::number, true}));
  // The second tap on the same column turns it to descending. The tap on name afterwards starts
  // ascending again and does not inherit that direction.
  sort.tap(RosterSortColumn::number);
  EXPECT_EQ(sort, (RosterSort{RosterSortColumn::number, false}));
  sort.tap(RosterSortColumn::name);
  EXPECT_EQ(sort, (RosterSort{RosterSortColumn::name, true}));
}

TEST(RosterOrderTest, ThePreviewEyebrowNamesThePositionAndTheSportsHand) {
  // The sport picks the verb, "Shoots" for hockey and "Throws" for softball, and the hand its
  // letter, with B for ambidextrous.
  RosterPreviewValues values{
      .position = QString("Center"), .sport = TeamSport::hockey, .handedness = accounts::Handedness::left};
  EXPECT_EQ(rosterPreviewEyebrow(values), "Center · Shoots L");
  values.sport = TeamSport::softball;
  values.handedness = accounts::Handedness::ambidextrous;
  EXPECT_EQ(rosterPreviewEyebrow(values), "Center · Throws B");
  // The manager mark replaces the whole line, though the position and the hand are still set.
  // Empty values give an empty line with no stray separator.
  values.managerOnly = true;
  EXPECT_EQ(rosterPreviewEyebrow(values), "Manager");
  EXPECT_EQ(rosterPreviewEyebrow({}), "");
}

class RosterScreenTest : public testing::TeamsScreenTest {
 protected:
  RosterScreenTest() : TeamsScreenTest({&backend::dues::installDuesServer}) {
    // Signing in comes first, because the member and roster documents below are filed under the
    // uid it returns.
    uid = signInWithTeams("ada", {"t1"});
    seed.team("t1", {{"name", "Rovers"}, {"currentSeasonId", "s1"}, {"sport", "soccer"}});
    seed.season("t1", "s1", 1, "Fall 2026");
    seed.member("t1", uid, "coach", {{"displayName", "Ada"}});
    seed.rosterEntry("t1", "s1", uid, {{"managerOnly", true}});
    // Names and numbers are picked to tell orders apart: "cy" is lower case and has no number, two
    // players share Defender, and nobody plays Forward.
    player("p1", "Bo", 9, "Goalkeeper");
    player("p2", "cy", std::nullopt, "Defender");
    player("p3", "Al", 4, "Defender");
    startRouter({{.path = "/teams/:teamId/roster", .name = "roster", .builder = rosterPage()},
                 labelledRoute("/teams/:teamId/players/:uid", "player-detail"),
                 labelledRoute("/teams/:teamId/invite", "invite"),
                 labelledRoute("/teams/:teamId/import-players", "org-import-players"),
                 labelledRoute("/teams/:teamId/settings", "team-settings-hub")});
  }
  // Writes the two documents a player needs, the team membership and the season's roster entry,
  // under the same id. Without a number the jerseyNumber field is left out of the entry.
  void player(const QString& id, const QString& name, std::optional<int> number, const QString& position) {
    seed.member("t1", id, "player", {{"displayName", name}});
    docdb::Map entry{{"position", position}};
    if (number) entry.insert_or_assign("jerseyNumber", *number);
    seed.rosterEntry("t1", "s1", id, std::move(entry));
  }
  // The window gets its width before the route opens, so the screen is first laid out at that
  // width. The tests use 600 for the narrow layout and 1200 for the wide one.
  void open(int width) {
    harness.root().resize(width, 800);
    go("/teams/t1/roster");
    harness.settle();
  }
  RosterScreen* screen() const { return shown<RosterScreen>(); }
  // Flattens headings and rows into one list of strings, so that a single comparison covers the
  // grouping, the order and the counts in the headings.
  QStringList shownItems() const {
    QStringList lines;
    for (const RosterListItem& item : screen()->items())
      lines << (item.row ? schedule::rosterRowName(*item.row) : item.heading);
    return lines;
  }
  // Places the event relative to the seeded clock, so it is upcoming whatever the date of the run.
  // Its id is fixed as e1, the event that answer() files replies under.
  void nextEventIn(int hours) {
    const core::DateTime start = seed.now().addSeconds(hours * 3600);
    seed.set("teams/t1/seasons/s1/events/e1", {{"type", "game"},
                                               {"title", "vs Owls"},
                                               {"startTime", testing::stamp(start)},
                                               {"createdBy", uid},
                                               {"createdAt", testing::stamp(seed.now())}});
  }
  // The answer's document id is the member's uid, so each member has one answer per event.
  void answer(const QString& who, const char* status) {
    seed.set("teams/t1/seasons/s1/events/e1/rsvps/" + who,
             {{"uid", who}, {"status", status}, {"respondedAt", testing::stamp(seed.now())}});
  }

  // The signed-in coach's id, also used as the creator of seeded documents.
  QString uid;
};

TEST_F(RosterScreenTest, NarrowListsManagersThenPlayersWithTheCountsInTheEyebrow) {
  open(600);
  EXPECT_FALSE(screen()->isWide());
  // Ada is on the roster but marked managerOnly, so she adds to the managers and not to the three
  // players.
  EXPECT_EQ(screen()->eyebrow()->shownText(), "3 PLAYERS · 1 MANAGER · FALL 2026");
  EXPECT_EQ(shownItems(), (QStringList{"Managers · 1", "Ada", "All players · 3", "Al", "Bo", "cy"}));
  EXPECT_EQ(screen()->tableHeader(), nullptr);
}

// Once there is a next event, the single "All players" group gives way to one group per answer. p2
// never answers and so lands under "NO REPLY".
TEST_F(RosterScreenTest, NarrowGroupsPlayersByTheirAnswerToTheNextEvent) {
  nextEventIn(30);
  answer("p1", "going");
  answer("p3", "notGoing");
  // The heading is US English like every date, whatever the system's language.
  const QLocale system;
  // With German as the default, a heading formatted through the default locale would show a German
  // weekday and fail the comparison below.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  open(600);
  // The expected day comes from the same 30 hours and is taken in local time, since the weekday
  // can differ from the one in UTC.
  const QString weekday = QLocale(QLocale::English, QLocale::UnitedStates)
                              .toString(seed.now().addSeconds(30 * 3600).toLocal(), "dddd")
                              .toUpper();
  EXPECT_EQ(shownItems(), (QStringList{"Managers · 1", "Ada", "IN FOR " + weekday + " · 1", "Bo", "OUT · 1", "Al",
                                       "NO REPLY · 1", "cy"}));
  // The default locale belongs to the whole process, so it is put back for the tests that run
  // after this one.
  QLocale::setDefault(system);
}

TEST_F(RosterScreenTest, TheFilterKeepsExactPositionsAndSaysWhenNobodyPlaysOne) {
  open(600);
  screen()->setFilter(QString("Defender"));
  // Ada has no position, so the filter removes her and the managers heading with her. The players
  // heading counts the filtered rows, 2 and not 3.
  EXPECT_EQ(shownItems(), (QStringList{"All players · 2", "Al", "cy"}));
  platform::testing::click(screen()->filterPills()->pills().back());  // Forward: nobody
  harness.settle();
  EXPECT_EQ(screen()->filter(), QString("Forward"));
  // On the narrow layout the empty card takes the list's place when nobody matches.
  EXPECT_TRUE(screen()->emptyState()->isVisibleTo(screen()));
  EXPECT_FALSE(screen()->list()->isVisibleTo(screen()));
  platform::testing::click(screen()->filterPills()->pills().back());  // the chosen pill again clears it
  EXPECT_EQ(screen()->filter(), std::nullopt);

  // A sport without positions hides the pills, so it takes the filter with it.
  screen()->setFilter(QString("Defender"));
  // Writing the team again with another sport reaches the open screen as a live change. The filter
  // must go too, or it would keep hiding players with no pill left to clear it.
  seed.team("t1", {{"name", "Rovers"}, {"currentSeasonId", "s1"}, {"sport", "tennis"}});
  harness.settle();
  EXPECT_EQ(screen()->filter(), std::nullopt);
  // The card may be missing altogether or merely hidden, and both count as not shown.
  EXPECT_FALSE(screen()->emptyState() && screen()->emptyState()->isVisibleTo(screen()));
}

TEST_F(RosterScreenTest, WideSortsByNumberWithTheUnnumberedLastBothWays) {
  open(1200);
  ASSERT_TRUE(screen()->isWide());
  ASSERT_NE(screen()->tableHeader(), nullptr);
  EXPECT_EQ(shownItems(), (QStringList{"Managers · 1", "Ada", "Players · 3", "Al", "Bo", "cy"}));
  // Al, Bo, cy is both the starting order and the ascending number order (4, 9, none), so the
  // arrow is what shows that this tap took effect.
  screen()->tapColumn(0);
  EXPECT_EQ(shownItems(), (QStringList{"Managers · 1", "Ada", "Players · 3", "Al", "Bo", "cy"}));
  EXPECT_EQ(screen()->tableHeader()->cell(0)->arrow(), core::ui::SortArrow::up);
  // Descending swaps 9 and 4, while cy, without a number, keeps the last place.
  screen()->tapColumn(0);
  EXPECT_EQ(shownItems(), (QStringList{"Managers · 1", "Ada", "Players · 3", "Bo", "Al", "cy"}));
  EXPECT_EQ(screen()->tableHeader()->cell(0)->arrow(), core::ui::SortArrow::down);
  screen()->setFilter(QString("Forward"));
  // Neither rows nor group headings are left, yet the list stays visible, unlike on the narrow
  // layout, where the empty card replaces it.
  EXPECT_EQ(shownItems(), QStringList{}) << "the table keeps its header and shows no rows";
  EXPECT_TRUE(screen()->list()->isVisibleTo(screen()));
}

// One request of 4000 cents is paid by p1 and open for p3, and p2 has no payment document. That
// gives one row for each of the statuses paid, due and not sent.
TEST_F(RosterScreenTest, ManagersSeeTheDuesColumnAndTheLedgersFigures) {
  seed.set("teams/t1/seasons/s1/paymentRequests/r1",
           {{"title", "Fees"}, {"amountCents", 4000}, {"createdBy", uid}, {"createdAt", testing::stamp(seed.now())}});
  seed.set("teams/t1/seasons/s1/paymentRequests/r1/payments/p1",
           {{"uid", "p1"}, {"status", "paid"}, {"amountDueCents", 4000}, {"paidCents", 4000}});
  seed.set("teams/t1/seasons/s1/paymentRequests/r1/payments/p3",
           {{"uid", "p3"}, {"status", "unpaid"}, {"amountDueCents", 4000}, {"paidCents", 0}});
  open(1200);
  const std::vector<RosterSortColumn> columns = screen()->shownColumns();
  ASSERT_EQ(columns.back(), RosterSortColumn::dues);
  std::map<QString, dues::DuesStatus> statuses;
  for (const RosterListItem& item : screen()->items()) {
    // Group headings are items without a row and have no status to collect.
    if (item.row) statuses[item.row->member.uid] = item.row->duesStatus;
  }
  EXPECT_EQ(statuses["p1"], dues::DuesStatus::paid);
  EXPECT_EQ(statuses["p3"], dues::DuesStatus::due);
  EXPECT_EQ(statuses["p2"], dues::DuesStatus::notSent);
  auto* stat = screen()->sidePanel()->findChild<core::ui::PavStat*>("roster_dues_stat");
  ASSERT_NE(stat, nullptr);
  // The two payments sum to 4000 + 0 cents paid and 4000 + 4000 billed, hence $40 of $80.
  EXPECT_EQ(stat->shownValueLine(400), (std::pair<QString, QString>{"$40", "  of $80"}));

  // A sort by dues keeps ordering once the column is gone.
  screen()->tapColumn(static_cast<int>(columns.size()) - 1);
  // Changing the role from coach to captain while the screen is open takes away the dues column
  // and the dues figures in the side panel.
  seed.member("t1", uid, "captain", {{"displayName", "Ada"}});
  harness.settle();
  EXPECT_EQ(screen()->shownColumns().back(), RosterSortColumn::availability);
  EXPECT_EQ(screen()->sidePanel()->findChild<core::ui::PavStat*>("roster_dues_stat"), nullptr);
  QStringList players;
  for (const RosterListItem& item : screen()->items()) {
    if (item.row && !item.row->entry->managerOnly) players << item.row->member.uid;
  }
  // By name the order would be p3, p1, p2, so this result shows that the dues sort is still in
  // force.
  EXPECT_EQ(players, (QStringList{"p1", "p3", "p2"})) << "paid, due, not sent";
  // The sorted column is no longer in the header, so none of the remaining cells may claim the
  // sort.
  for (int i = 0; i < static_cast<int>(screen()->shownColumns().size()); ++i)
    EXPECT_EQ(screen()->tableHeader()->cell(i)->arrow(), core::ui::SortArrow::none);
}

// Ada answers "going" too, but she does not play. The bar counts p1 as in out of three players;
// p2's "maybe" and p3's silence add to the total alone.
TEST_F(RosterScreenTest, NextUpCountsThePlayingRowsOnly) {
  nextEventIn(30);
  answer("p1", "going");
  answer("p2", "maybe");
  answer(uid, "going");
  open(1200);
  auto* bar = screen()->sidePanel()->findChild<core::ui::AvailabilityBar*>("roster_next_up_bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->label(), "1/3");
}

TEST_F(RosterScreenTest, AnInviteCancelledThroughRendersGoesAndSaysSo) {
  seed.set("teams/t1/pendingInvites/KXDE2345", {{"code", "KXDE2345"},
                                                {"role", "player"},
                                                {"createdBy", uid},
                                                {"createdAt", testing::stamp(seed.now())},
                                                {"expiresAt", testing::stamp(seed.now().addDays(14))},
                                                {"maxUses", 50},
                                                {"useCount", 0},
                                                {"claimed", false}});
  open(1200);
  // A QPointer turns null when its object is destroyed, which lets the check further down tell
  // whether this very list outlived the panel.
  QPointer<PendingInvitesList> list = screen()->sidePanel()->findChild<PendingInvitesList*>();
  ASSERT_TRUE(list);
  platform::testing::click(list->findChild<PendingInviteRow*>("pending_invite_KXDE2345")->cancelButton());
  harness.settle();
  // Another coach renames the team while the question is open: the panel is made again around the list.
  platform::testing::changeElsewhere(harness, "teams/t1", {{"name", "Rovers FC"}});
  EXPECT_TRUE(list) << "the list is kept through the panel's fills";
  auto* host = core::ui::SheetHost::topmost(&harness.root());
  ASSERT_NE(host, nullptr);
  // Holding the call keeps the cancellation in flight, so the second rename arrives between the
  // request and its reply.
  harness.holdCalls("revokeTeamInvite");
  platform::testing::click(host->findChild<core::ui::ConfirmSheet*>()->confirmButton());
  harness.settle();
  ASSERT_EQ(harness.heldCalls("revokeTeamInvite"), 1);
  platform::testing::changeElsewhere(harness, "teams/t1", {{"name", "Rovers"}});
  harness.releaseCalls("revokeTeamInvite");
  // The message appears although the panel was made again during the call, so the flow must not
  // depend on the panel it was started from.
  EXPECT_EQ(snackbar(), "Invite cancelled");
  EXPECT_FALSE(seed.get("teams/t1/pendingInvites/KXDE2345").exists());
}

TEST_F(RosterScreenTest, ARowOpensTheMembersPage) {
  open(600);
  // Headings count as items: 0 is "Managers · 1", 1 is Ada, 2 is "All players · 3", and 3 is Al,
  // whose id is p3.
  screen()->openRow(3);  // "Al"
  EXPECT_EQ(location(), "/teams/t1/players/p3");
}

TEST_F(RosterScreenTest, ManagersReachThePlayersImportAndOthersDoNot) {
  open(600);
  auto* icon = screen()->findChild<core::ui::PavIconButton*>("roster_import_icon");
  ASSERT_NE(icon, nullptr) << "a coach manages the team";
  QTest::mouseClick(icon, Qt::LeftButton);
  harness.settle();
  EXPECT_EQ(location(), "/teams/t1/import-players");

  go("/teams/t1/roster");
  // Crossing to the wide layout swaps the import icon for a labelled button, so each layout is
  // looked up by its own object name.
  harness.root().resize(1200, 800);
  harness.settle();
  auto* button = screen()->findChild<core::ui::PavButton*>("roster_import");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->label(), "Import players");

  seed.member("t1", uid, "captain", {{"displayName", "Ada"}});
  harness.settle();
  EXPECT_EQ(screen()->findChild<core::ui::PavButton*>("roster_import"), nullptr) << "captains invite, not import";
  // The narrow layout is checked again as a captain, since its icon is a separate widget from the
  // button that has just gone.
  harness.root().resize(600, 800);
  harness.settle();
  EXPECT_EQ(screen()->findChild<core::ui::PavIconButton*>("roster_import_icon"), nullptr);
}

}  // namespace
}  // namespace qv::teams
