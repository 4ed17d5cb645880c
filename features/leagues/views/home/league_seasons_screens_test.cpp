// The league's season history, starting a season, its divisions and a
// team's roster turnover, on the real pages through the rules.
#include <QTest>

#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "core/ui/sheets/text_prompt_sheet.h"
#include "features/leagues/views/divisions/division_teams_sheet.h"
#include "features/leagues/views/divisions/divisions_screen.h"
#include "features/leagues/views/home/league_home_fixture.h"
#include "features/leagues/views/seasons/new_league_season_screen.h"
#include "features/leagues/views/seasons/season_history_screen.h"
#include "features/leagues/views/turnover/roster_turnover_screen.h"
#include "platform/testing/input/real_input.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;
namespace ui = core::ui;

// Collects the texts below `widget` at any depth, in `findChildren` order. `isVisibleTo` tests
// visibility relative to `widget`, so a text inside a hidden part is left out even though the
// object exists.
QStringList shownTexts(const QWidget* widget) {
  QStringList texts;
  for (const QWidget* child : widget->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const ui::ThemedText*>(child);
    if (text && text->isVisibleTo(widget)) texts << text->text();
  }
  return texts;
}

// Shared set-up and gestures: `league` fills the store and has to run before a page is opened on
// it, `sheet` finds the topmost sheet or null, and `tapRow` clicks a row by the id it carries.
class LeagueSeasonsScreensTest : public testing::LeagueScreenTest {
 protected:
  // Metro in its spring season with three teams.
  void league(docdb::Array teamIds = {"t1", "t2", "t3"}) {
    myLeagues({"o1"});
    leagues.set("organizations/o1", {{"name", "Metro"},
                                     {"createdBy", admin},
                                     {"sport", "soccer"},
                                     {"createdAt", leagues.stamp(0)},
                                     {"currentSeasonId", "ls1"},
                                     {"teamIds", teamIds}});
    // The season gets the same team list as the league. Just t1 to t3 are created as teams below,
    // so a test that passes a further id adds that team itself.
    leagues.under("o1", "seasons", "ls1", 0, {{"name", "Spring"}, {"teamIds", teamIds}});
    leagueTeam("t1", "Otters");
    leagueTeam("t2", "Hawks");
    leagueTeam("t3", "Rovers");
  }
  ui::SheetHost* sheet() const { return ui::SheetHost::topmost(&harness.root()); }
  void tapRow(const char* name, const char* property, const QString& value) {
    for (QWidget* row : page()->findChildren<QWidget*>(name)) {
      if (row->property(property).toString() == value) {
        // The clickable part may be a hover row inside the named widget; without one, the named
        // widget takes the click.
        QWidget* target = row->findChild<ui::PavHoverRow*>();
        QTest::mouseClick(target ? target : row, Qt::LeftButton);
        // Leaves the loop right after the click, since the tap can rebuild the list and leave the
        // remaining pointers in it dangling. If no row matches, nothing is clicked and the test's
        // next expectation has to notice.
        break;
      }
    }
    harness.settle();
  }
};

TEST_F(LeagueSeasonsScreensTest, StartingWithEveryTeamUntickedAsksFirstAndDropsThemAll) {
  league();
  startLeague(600, "/organizations/o1/seasons");
  push("/organizations/o1/seasons/new");
  auto* screen = shown<NewLeagueSeasonScreen>();
  ASSERT_TRUE(screen);
  EXPECT_FALSE(screen->canStart()) << "no name yet";
  // The spaces around the name are deliberate: the button label and the stored name are both
  // expected without them.
  screen->nameField()->setText("  Winter 2027 ");
  harness.settle();
  EXPECT_EQ(screen->startButton()->label(), "Start Winter 2027");
  // Zero weeks is refused however it is written, while the empty field set afterwards is accepted
  // and means no week count, as the last expectation of this test confirms.
  for (const char* weeks : {"0", "00"}) {
    screen->weeksField()->setText(weeks);
    EXPECT_FALSE(screen->canStart()) << weeks;
  }
  screen->weeksField()->setText({});
  ASSERT_TRUE(screen->canStart());

  // A real tap: the list rebuilds from inside the tapped row's own event.
  tapRow("carry_forward_row", "teamId", "t2");
  EXPECT_EQ(screen->footer()->text(), "1 team won't renew and will leave the league. Past results stay in history.");
  // With t2 already unticked by the tap, these two bring the total to 3, which also moves the
  // footer from "1 team" to "3 teams".
  screen->toggleTeam("t1");
  screen->toggleTeam("t3");
  EXPECT_EQ(screen->footer()->text(), "3 teams won't renew and will leave the league. Past results stay in history.");
  QTest::mouseClick(screen->startButton(), Qt::LeftButton);
  harness.settle();
  // Checks for a sheet before searching it, so a missing confirmation fails the assertion below
  // instead of dereferencing null.
  auto* confirm = sheet() ? sheet()->findChild<ui::ConfirmSheet*>() : nullptr;
  ASSERT_TRUE(confirm);
  EXPECT_TRUE(shownTexts(confirm).contains("Start Winter 2027 with no teams?"));
  platform::testing::click(confirm->confirmButton());
  harness.settle();
  EXPECT_EQ(snackbar(), "Winter 2027 started.");
  EXPECT_EQ(location(), "/organizations/o1/seasons");
  const docdb::Map stored = leagues.get("organizations/o1").data();
  EXPECT_EQ(stored.at("teamIds"), docdb::Value(docdb::Array{}));
  // The new season's id is generated, so the test takes it from the league document and then uses
  // it to find the season.
  EXPECT_NE(stored.at("currentSeasonId").toString(), "ls1");
  const docdb::Map season = leagues.get("organizations/o1/seasons/" + stored.at("currentSeasonId").toString()).data();
  EXPECT_EQ(season.at("name").toString(), "Winter 2027");
  EXPECT_TRUE(!season.contains("weekCount") || season.at("weekCount").type() == docdb::ValueType::Null);
}

// Opened narrow and widened while shown, the page shows the wide rows
// (each team's player count), keeping the typed name.
TEST_F(LeagueSeasonsScreensTest, TheNewSeasonPageFollowsTheWindowWidth) {
  league();
  startLeague(600, "/organizations/o1/seasons");
  push("/organizations/o1/seasons/new");
  auto* screen = shown<NewLeagueSeasonScreen>();
  ASSERT_TRUE(screen);
  // Typed into the real line edit, so the text checked after the resize is what a user would have
  // entered.
  platform::testing::typeInto(screen->nameField()->lineEdit(), "Winter");
  EXPECT_FALSE(shownTexts(screen).contains("0 players"));
  harness.root().resize(1200, 800);
  harness.settle();
  // One line for each of the three teams. The text is absent at width 600, which makes it a marker
  // for the wide rows.
  EXPECT_EQ(shownTexts(screen).count("0 players"), 3);
  EXPECT_EQ(screen->nameField()->text(), "Winter");
  harness.root().resize(600, 800);
  harness.settle();
  EXPECT_FALSE(shownTexts(screen).contains("0 players"));
}

TEST_F(LeagueSeasonsScreensTest, TheHistoryNamesChampionsAndOpensPastStandingsByTheirId) {
  league();
  // The champion "gone" is no team of this league, so the row is expected to say "complete"
  // instead of naming a winner.
  leagues.under("o1", "seasons", "ls0", -60,
                {{"name", "Autumn"}, {"teamIds", docdb::Array{"t1"}}, {"championTeamId", "gone"}});
  // The winner t2 is missing from this season's own `teamIds`, yet Hawks must be named: the name
  // does not depend on that season's list.
  leagues.under("o1", "seasons", "lsm", -120,
                {{"name", "Summer"}, {"teamIds", docdb::Array{"t1"}}, {"championTeamId", "t2"}});
  startLeague(600, "/organizations/o1/seasons");
  ASSERT_TRUE(shown<SeasonHistoryScreen>());
  const QStringList texts = shownTexts(page());
  EXPECT_TRUE(texts.contains("3 teams · in progress")) << texts.join(" | ").toStdString();
  EXPECT_TRUE(texts.contains("1 teams · complete")) << "a champion no longer in the league";
  EXPECT_TRUE(texts.contains("1 teams · won by Hawks"));
  // The two direct calls differ in the first argument alone, which decides whether "in progress"
  // follows the dash.
  EXPECT_EQ(seasonChampionText(false, {}, true), "-");
  EXPECT_EQ(seasonChampionText(true, {}, true), "- in progress");

  tapRow("season_history_row", "seasonId", "ls0");
  // A past season is passed in the query, whereas the current season, ls1, opens the plain
  // standings address below.
  EXPECT_EQ(location(), "/organizations/o1/standings?seasonId=ls0");
  // The tap above left the history page, so it is opened again before the next row is tapped.
  go("/organizations/o1/seasons");
  tapRow("season_history_row", "seasonId", "ls1");
  EXPECT_EQ(location(), "/organizations/o1/standings");
}

TEST_F(LeagueSeasonsScreensTest, DivisionsGroupTeamsAndOfferOnlyThoseInNoOtherDivision) {
  league({"t1", "t2", "t3", "t4"});
  leagueTeam("t4", "Lions");
  startLeague(600, "/organizations/o1/divisions");
  ASSERT_TRUE(shown<DivisionsScreen>());
  QStringList texts = shownTexts(page());
  EXPECT_TRUE(texts.contains("No divisions yet."));
  EXPECT_TRUE(
      texts.contains("4 teams - plays org-wide standings until assigned. Not an error state, just not sorted yet."));
  // Either order of the last two teams is accepted; Otters and Hawks must come first in both.
  EXPECT_TRUE(texts.contains("Otters, Hawks, Rovers, Lions") || texts.contains("Otters, Hawks, Lions, Rovers"))
      << texts.join(" | ").toStdString();

  QTest::mouseClick(shown<DivisionsScreen>()->newButton(), Qt::LeftButton);
  harness.settle();
  auto* prompt = sheet() ? sheet()->findChild<ui::PavTextField*>() : nullptr;
  ASSERT_TRUE(prompt);
  prompt->setText("Adult A");
  QTest::keyClick(prompt->lineEdit(), Qt::Key_Return);
  harness.settle();
  // Written straight to the store while the page is open, so the page has to pick up a division it
  // did not create. "left" stands in the list without being one of the league's teams.
  leagues.set("organizations/o1/divisions/dB", {{"name", "Adult B"},
                                                {"seasonId", "ls1"},
                                                {"teamIds", docdb::Array{"t3", "left"}},
                                                {"createdAt", leagues.stamp(0)}});
  harness.settle();
  // The prompt created Adult A under a generated id, so the card is found by its visible name and
  // the id read from its property.
  QString divisionA;
  for (QWidget* card : page()->findChildren<QWidget*>("division_card")) {
    if (shownTexts(card).contains("Adult A")) divisionA = card->property("divisionId").toString();
  }
  ASSERT_FALSE(divisionA.isEmpty());

  tapRow("division_card", "divisionId", divisionA);
  auto* teams = sheet() ? sheet()->findChild<DivisionTeamsSheet*>() : nullptr;
  ASSERT_TRUE(teams);
  QStringList offered;
  for (QWidget* row : teams->findChildren<QWidget*>("division_team_row")) offered << row->property("teamId").toString();
  EXPECT_FALSE(offered.contains("t3")) << "Rovers are in Adult B";
  // Ticked in the order t2, t1, and the stored array is expected in that same order, not in the
  // order of the league's list.
  teams->toggle("t2");
  teams->toggle("t1");
  QTest::mouseClick(teams->findChild<QWidget*>("division_teams_save"), Qt::LeftButton);
  harness.settle();
  EXPECT_EQ(leagues.get("organizations/o1/divisions/" + divisionA).data().at("teamIds"),
            docdb::Value(docdb::Array{"t2", "t1"}));
  texts = shownTexts(page());
  // Of four teams, t1 and t2 are now in Adult A and t3 in Adult B, which leaves Lions. The id
  // "left" does not change the number.
  EXPECT_TRUE(
      texts.contains("1 team - plays org-wide standings until assigned. Not an error state, just not sorted yet."));

  // A team that left stays in its division's list, unseen.
  tapRow("division_card", "divisionId", "dB");
  teams = sheet()->findChild<DivisionTeamsSheet*>();
  // Saves without toggling anything, so a save that rebuilt the list from the visible rows alone
  // would lose "left" and fail here.
  QTest::mouseClick(teams->findChild<QWidget*>("division_teams_save"), Qt::LeftButton);
  harness.settle();
  EXPECT_EQ(leagues.get("organizations/o1/divisions/dB").data().at("teamIds"),
            docdb::Value(docdb::Array{"t3", "left"}));
}

TEST_F(LeagueSeasonsScreensTest, TurnoverComparesALeagueTeamsLastTwoRostersAndNoOtherTeams) {
  league();
  // The smaller stamp makes s0 the earlier season, so it has to appear on the left of the arrow.
  leagues.set("teams/t1/seasons/s0", {{"name", "Fall 2026"}, {"createdAt", leagues.stamp(-600)}});
  leagues.set("teams/t1/seasons/s1", {{"name", "Spring 2027"}, {"createdAt", leagues.stamp(-60)}});
  const auto entry = [&](const char* season, const QString& uid, std::optional<QString> name) {
    docdb::Map data{{"uid", uid}, {"active", true}};
    // Without a name the field is left out entirely, which is what makes the page fall back to "A
    // player".
    if (name) data.insert_or_assign("displayName", *name);
    leagues.set(QStringLiteral("teams/t1/seasons/") + season + "/rosterEntries/" + uid, std::move(data));
  };
  // These five are in both rosters and count as returning. The entries after the loop make the
  // differences: n1 and n2 are in s1 alone, giving +2, and "gone" is in s0 alone, giving one who
  // did not return.
  for (int i = 0; i < 5; ++i) {
    entry("s0", QStringLiteral("r%1").arg(i), QStringLiteral("Player %1").arg(i));
    entry("s1", QStringLiteral("r%1").arg(i), QStringLiteral("Player %1").arg(i));
  }
  entry("s1", "n1", std::nullopt);
  entry("s1", "n2", std::nullopt);
  entry("s0", "gone", QStringLiteral("ben"));
  startLeague(600, "/organizations/o1/teams/t1/turnover");
  ASSERT_TRUE(shown<RosterTurnoverScreen>());
  const QStringList texts = shownTexts(page());
  EXPECT_TRUE(texts.contains("OTTERS")) << texts.join(" | ").toStdString();
  EXPECT_TRUE(texts.contains("FALL 2026 → SPRING 2027"));
  EXPECT_TRUE(texts.contains("+2 NEW THIS SEASON"));
  EXPECT_TRUE(texts.contains("A player, A player"));
  // U+2212 is the true minus sign, so a text with an ordinary hyphen would not match.
  EXPECT_TRUE(texts.contains(QString(QChar(0x2212)) + "1 DIDN'T RETURN"));
  EXPECT_TRUE(texts.contains("5 RETURNING"));
  EXPECT_TRUE(texts.contains("Same core roster as last season")) << "five collapse";
  // Four names are still listed one by one, while the five returning players above are replaced by
  // the summary sentence.
  EXPECT_EQ(turnoverBody({"a", "b", "c", "d"}, "x", true), "a, b, c, d");

  // t9 exists but belongs to o2, so opening it under o1 must show the refusal and not its roster.
  leagues.team("t9", {{"name", "Strangers"}, {"orgId", "o2"}});
  go("/organizations/o1/teams/t9/turnover");
  EXPECT_TRUE(shownTexts(page()).contains("This team isn't in this league."));
}

}  // namespace
}  // namespace qv::leagues
