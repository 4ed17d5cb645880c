// The league home on wide and narrow windows, its menu, picker and exits,
// the dashboard's search and tour, and the dues roll-up's texts.
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "core/formatting/date_format.h"
#include "core/services/startup_providers.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_picker_field.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/fields/time_dial.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/navigation/side_menu.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/state/league_tour_flag.h"
#include "features/leagues/views/brackets/bracket_match_card.h"
#include "features/leagues/views/brackets/bracket_screen.h"
#include "features/leagues/views/brackets/bracket_view.h"
#include "features/leagues/views/dashboard/league_dashboard.h"
#include "features/leagues/views/dashboard/league_tour_overlay.h"
#include "features/leagues/views/dues_rollup/league_dues_rollup_screen.h"
#include "features/leagues/views/home/league_home_fixture.h"
#include "features/leagues/views/home/league_home_screen.h"
#include "features/leagues/views/home/league_picker_sheet.h"
#include "features/leagues/views/home/league_section_page.h"
#include "features/leagues/views/home/league_settings_gate.h"
#include "features/leagues/views/home/league_switcher_title.h"
#include "features/leagues/views/home/league_tools_screen.h"
#include "features/leagues/views/results/league_game_result_screen.h"
#include "features/leagues/views/schedule/league_game_create_screen.h"
#include "features/leagues/views/schedule/league_schedule_screen.h"
#include "features/leagues/views/standings/league_standings_screen.h"
#include "platform/device/preferences_store.h"
#include "platform/testing/harness/render_moments.h"
#include "platform/testing/input/real_input.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;

namespace ui = core::ui;
using platform::testing::changeElsewhere;

// Collects texts depth first in child order, which the tests comparing whole lists rely on.
// Visibility is judged relative to the given widget, so texts hidden inside it are left out even
// though they exist.
QStringList textsIn(const QWidget* widget) {
  QStringList texts;
  // ThemedText has no meta-object of its own: findChildren would take every widget.
  for (const QWidget* child : widget->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const ui::ThemedText*>(child);
    if (text && text->isVisibleTo(widget)) texts << text->text();
  }
  return texts;
}

// The accessors look up the page or sheet at each call, because navigation, resizing and new data
// can replace the widgets a test found earlier.
class LeagueHomeTest : public testing::LeagueScreenTest {
 protected:
  LeagueHomeScreen* home() const { return shown<LeagueHomeScreen>(); }
  QString badgeOf(const QString& label) const {
    for (const ui::SideMenuEntry* entry : home()->sideMenu()->entries()) {
      if (entry->item().label == label) return entry->countText();
    }
    return QStringLiteral("<none>");
  }
  ui::SheetHost* sheet() const { return ui::SheetHost::topmost(&harness.root()); }
};

// Tests both sides of the limit: 840 is the first wide width and 839 the last narrow one.
TEST_F(LeagueHomeTest, From840WideTheSideMenuNarrowerTheDashboardAndTheToolsButton) {
  myLeagues({"o1"});
  startLeague(840);
  ASSERT_TRUE(home());
  EXPECT_TRUE(home()->isWide());
  ASSERT_TRUE(home()->sideMenu());
  EXPECT_FALSE(home()->toolsButton());
  EXPECT_EQ(home()->sectionPage()->section(), LeagueSection::teams);
  QStringList labels;
  for (const ui::SideMenuEntry* entry : home()->sideMenu()->entries()) labels << entry->item().label;
  // The comparison fixes the order of the entries as well as their names.
  EXPECT_EQ(labels, (QStringList{"Teams", "Schedule", "Standings", "Divisions", "Payments rollup", "Announcements",
                                 "Season history", "Activity log", "Settings", "Member directory", "Admins",
                                 "Pending invites"}));

  // Payments is not the default section, so finding it again later proves that the choice was kept
  // and not merely reset to teams.
  home()->select(LeagueSection::payments);
  harness.settle();
  harness.root().resize(839, 800);
  harness.settle();
  // The screen itself stays while its frame is rebuilt, so home() still finds it and only its
  // parts change between null and set.
  EXPECT_FALSE(home()->isWide());
  EXPECT_FALSE(home()->sideMenu());
  EXPECT_TRUE(home()->dashboard());
  ASSERT_TRUE(home()->toolsButton());
  EXPECT_EQ(home()->toolsButton()->toolTip(), QStringLiteral("League tools"));
  harness.root().resize(900, 800);
  harness.settle();
  EXPECT_EQ(home()->sectionPage()->section(), LeagueSection::payments) << "the selection outlives the narrow form";
  // Two changes of form do not record the surface again, since the flag belongs to the screen and
  // not to its frame.
  EXPECT_EQ(surfaceSaves, 1);
}

// Goes through four viewers of one address: the owner, a player of a linked team, an outsider and
// nobody signed in. Each detour over the teams page makes the next visit to the settings a real
// change of location.
TEST_F(LeagueHomeTest, TheSettingsShowOnlyToTheLeaguesAdmins) {
  myLeagues({"o1"});
  startLeague(600, "/organizations/o1/settings");
  ASSERT_TRUE(shown<LeagueSettingsGate>());
  EXPECT_TRUE(page()->findChild<QWidget*>("league_settings_screen"));
  // An empty title means the gate shows no card, only the settings page itself.
  EXPECT_EQ(shown<LeagueSettingsGate>()->cardTitle(), QString());

  // A player of a league team reads the league but has no admin record;
  // an outsider cannot read the league at all.
  go("/teams");
  // The team has to be linked to the league, because Pia's right to read the league comes from her
  // place in one of its teams.
  leagueTeam("t1", "Otters");
  linkTeams({"t1"});
  const QString pia = harness.signIn("pia");
  // Signing in comes first, since the member record is keyed by the uid it returns. The sign-in
  // also makes Pia the current user in place of the admin.
  leagues.member("t1", pia, "player");
  go("/organizations/o1/settings");
  EXPECT_EQ(shown<LeagueSettingsGate>()->cardTitle(), QStringLiteral("League admins only"));
  go("/teams");
  harness.signIn("otto");
  go("/organizations/o1/settings");
  // The two refusals differ on purpose: the player's read of the league succeeds and only the
  // admin check fails, whereas the outsider's read itself fails.
  EXPECT_EQ(shown<LeagueSettingsGate>()->cardTitle(), QStringLiteral("League settings didn't load."));
  EXPECT_FALSE(page()->findChild<QWidget*>("league_settings_screen"));
  go("/teams");
  harness.signOut();
  go("/organizations/o1/settings");
  EXPECT_EQ(shown<LeagueSettingsGate>()->cardTitle(), QStringLiteral("Sign in to continue"));
}

// A count of zero shows as no badge rather than as "0", so both entries start with an empty text.
TEST_F(LeagueHomeTest, BadgesCountTheTeamsAndUnclaimedInvites) {
  myLeagues({"o1"});
  startLeague(1000);
  EXPECT_EQ(badgeOf("Teams"), QString());
  EXPECT_EQ(badgeOf("Pending invites"), QString());

  // These writes alone do not link the teams; the Teams badge follows once linkTeams names all
  // three.
  for (const char* id : {"t1", "t2", "t3"}) leagueTeam(id, id);
  leagues.under("o1", "pendingInvites", "i1", 0,
                {{"kind", "admin"}, {"code", "ABCDEFGH"}, {"claimed", false}, {"createdBy", admin}});
  // The claimed invite is there to be left out: two invites exist, and the badge must say 1.
  leagues.under("o1", "pendingInvites", "i2", 0,
                {{"kind", "admin"}, {"code", "BCDEFGHJ"}, {"claimed", true}, {"createdBy", admin}});
  // linkTeams settles the harness, so the badges below are read after the teams, the invites and
  // the links have all arrived.
  linkTeams({"t1", "t2", "t3"});
  EXPECT_EQ(badgeOf("Teams"), QStringLiteral("3"));
  EXPECT_EQ(badgeOf("Pending invites"), QStringLiteral("1"));
  // Both invites are of the admin kind, yet they must not put a count on the Admins entry.
  EXPECT_EQ(badgeOf("Admins"), QString());

  push("/organizations/o1/tools");
  ASSERT_TRUE(shown<LeagueToolsScreen>());
  // The tools page must show the same number of unclaimed invites as the menu badge did.
  EXPECT_EQ(shown<LeagueToolsScreen>()->pendingInvitesRow()->valueText()->text(), QStringLiteral("1"));
}

// Nothing is stored in lastViewed, and two leagues are listed, which together are the conditions
// for the picker.
TEST_F(LeagueHomeTest, WithTwoLeaguesAndNoneViewedLastThePickerOpensOnceOnThisLeague) {
  // The second league has no sport and is archived, to cover the fallback word "Other" and the
  // archived suffix in its row.
  leagues.organization("o2", {{"name", "Rival"}, {"createdBy", admin}, {"status", "archived"}});
  myLeagues({"o1", "o2"});
  startLeague(600);
  ASSERT_TRUE(sheet());
  auto* picker = sheet()->findChild<LeaguePickerSheet*>();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->selected(), QStringLiteral("o1"));
  EXPECT_TRUE(textsIn(picker).contains(QStringLiteral("Soccer · 0 teams")));
  EXPECT_TRUE(textsIn(picker).contains(QStringLiteral("Other · 0 teams · archived")));
  EXPECT_TRUE(home()->title()->isSwitchable());

  // A rename brings new league data while the number of leagues stays 2, so the home has no reason
  // to offer the picker again.
  changeElsewhere(harness, "organizations/o1", {{"name", "Metro City"}});
  EXPECT_EQ(ui::SheetHost::topmost(&harness.root()), sheet()) << "one picker, not a second";
  // Continuing without touching a row confirms the preselected league: it is remembered, and the
  // location does not change.
  QTest::mouseClick(picker->continueButton(), Qt::LeftButton);
  harness.settle();
  EXPECT_EQ(lastViewed, QStringLiteral("o1"));
  EXPECT_EQ(location(), QStringLiteral("/organizations/o1"));
  EXPECT_FALSE(sheet());
}

// With fewer than two leagues offerPicker returns at once, and the title has nothing to switch to,
// so its expand mark is absent too.
TEST_F(LeagueHomeTest, OneLeagueHasNoPickerAndAnUntappableTitle) {
  myLeagues({"o1"});
  startLeague(600);
  EXPECT_FALSE(sheet());
  EXPECT_FALSE(home()->title()->isSwitchable());
  EXPECT_FALSE(home()->title()->findChild<QWidget*>("league_switcher_expand"));
}

// Covers the two separate listeners of the home: the first half loses the league document, the
// second only the entry in the user document.
TEST_F(LeagueHomeTest, ADeletedLeagueOrALostAdminRightLeavesForMyTeams) {
  myLeagues({"o1"});
  startLeague(600);
  // The user document still lists o1 here, so the message has to come from the failed league and
  // not from a lost right.
  leagues.remove("organizations/o1");
  harness.settle();
  EXPECT_EQ(snackbar(), QStringLiteral("This league is no longer available."));
  EXPECT_EQ(location(), QStringLiteral("/teams"));

  // The league is put back, because the second half needs one that loads and is missing only from
  // the user's list.
  leagues.organization("o1", {{"name", "Metro"}, {"createdBy", admin}});
  go("/organizations/o1");
  harness.advance(std::chrono::seconds(5));
  // The list goes from holding o1 to being empty while the home is open; that step is what the
  // user listener acts on.
  myLeagues({});
  EXPECT_EQ(snackbar(), QStringLiteral("You're no longer an admin of this league."));
  EXPECT_EQ(location(), QStringLiteral("/teams"));
}

// Signing out takes away access to the league as well, but leaveFor stops when there is no current
// uid, so no message about a loss may appear.
TEST_F(LeagueHomeTest, SigningOutIsNoLossOfTheLeague) {
  myLeagues({"o1"});
  startLeague(600);
  harness.signOut();
  harness.settle();
  EXPECT_EQ(snackbar(), QString());
}

// The limit lies between 7 teams, which show no search field, and 8, which do.
TEST_F(LeagueHomeTest, TheSearchBarShowsFromEightTeamsAndKeepsItsTextThroughNewData) {
  myLeagues({"o1"});
  docdb::Array ids;
  for (int i = 1; i <= 7; ++i) {
    const QString id = QStringLiteral("t%1").arg(i);
    leagueTeam(id, QStringLiteral("Team %1").arg(i), 1);
    ids.push_back(docdb::Value(id));
  }
  linkTeams(ids);
  startLeague(600);
  // This pointer is taken once and used through all the changes below, so the test also requires
  // the dashboard object to outlive new team data.
  LeagueDashboard* dashboard = home()->dashboard()->dashboard();
  EXPECT_EQ(dashboard->shownRows().size(), 7u);
  EXPECT_FALSE(dashboard->searchField());

  leagueTeam("t8", "Harbor Hawks", 2);
  // The array still holds the first seven ids, because linkTeams replaces the league's list and
  // would otherwise drop them.
  ids.push_back(docdb::Value("t8"));
  linkTeams(ids);
  ASSERT_TRUE(dashboard->searchField());
  EXPECT_EQ(dashboard->searchField()->labelText(), QStringLiteral("SEARCH 8 TEAMS"));
  // The text is matched as typed, so " harbor" does not match "Harbor Hawks", whose name has no
  // blank before it. Without the blank it matches despite the different case.
  dashboard->searchField()->setText(QStringLiteral(" harbor"));
  harness.settle();
  EXPECT_TRUE(dashboard->shownRows().empty()) << "the leading blank is kept";
  dashboard->searchField()->setText(QStringLiteral("harbor"));
  harness.settle();
  ASSERT_EQ(dashboard->shownRows().size(), 1u);

  // The rename arrives while the filter is on: the typed text must stay, and the one matching row
  // must carry the new name.
  changeElsewhere(harness, "teams/t8", {{"name", "Harbor Hawks FC"}});
  ASSERT_TRUE(dashboard->searchField());
  EXPECT_EQ(dashboard->searchField()->text(), QStringLiteral("harbor"));
  ASSERT_EQ(dashboard->shownRows().size(), 1u);
  EXPECT_EQ(dashboard->shownRows()[0].team.name, QStringLiteral("Harbor Hawks FC"));
}

// Starts with eight linked teams, so the search field is there from the first build, and then
// checks that a ninth changes only its label.
TEST_F(LeagueHomeTest, AWideDashboardKeepsItsSearchBarWhenTheTeamCountChanges) {
  myLeagues({"o1"});
  docdb::Array ids;
  for (int i = 1; i <= 9; ++i) {
    const QString id = QStringLiteral("t%1").arg(i);
    leagueTeam(id, QStringLiteral("Team %1").arg(i), 1);
    // The ninth team is written but left out of the list, ready to be linked once the home is
    // open.
    if (i < 9) ids.push_back(docdb::Value(id));
  }
  linkTeams(ids);
  startLeague(1200);
  LeagueDashboard* dashboard = nullptr;  // in the teams section's page
  // Tests each child widget by its C++ type, as the dashboard sits somewhere inside the section
  // page and the home's dashboard accessor is null in the wide form.
  for (QWidget* child : home()->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<LeagueDashboard*>(child)) dashboard = found;
  }
  ASSERT_TRUE(dashboard);
  ASSERT_TRUE(dashboard->searchField());
  ids.push_back(docdb::Value("t9"));
  linkTeams(ids);
  // Asked of the dashboard found before the link, so the count has to be updated in that same
  // object.
  ASSERT_TRUE(dashboard->searchField());
  EXPECT_EQ(dashboard->searchField()->labelText(), QStringLiteral("SEARCH 9 TEAMS"));
}

// Beside the side menu the team column is narrow: a name that takes two
// lines there gets the row height for both.
TEST_F(LeagueHomeTest, AWideTeamTableGivesEachNameTheLinesItTakes) {
  myLeagues({"o1"});
  leagueTeam("t1", "Harbor Hawks", 2);
  leagueTeam("t2", "The Metropolitan Comets of the Eastern Shore", 1);
  linkTeams({"t1", "t2"});
  startLeague(1200);
  harness.settle();
  // Counting the visible rows keeps the check from passing when no row was found at all.
  int rows = 0;
  for (QWidget* row : home()->findChildren<QWidget*>(QStringLiteral("league_team_row"))) {
    if (!row->isVisible()) continue;
    ++rows;
    for (const QWidget* widget : row->findChildren<const QWidget*>()) {
      const auto* text = dynamic_cast<const ui::ThemedText*>(widget);
      if (!text) continue;
      // A text that wraps is measured at the width it really got, another by its size hint. One
      // pixel of difference is tolerated in the comparison.
      const int needed = text->hasHeightForWidth() ? text->heightForWidth(text->width()) : text->sizeHint().height();
      EXPECT_GE(text->height() + 1, needed) << qPrintable(text->text()) << " at " << text->width() << " wide";
    }
  }
  EXPECT_EQ(rows, 2);
}

// Follows the tour across both forms until it is dismissed, then checks that leaving and coming
// back does not start it again.
TEST_F(LeagueHomeTest, AnEmptyLeagueShowsTheTourOnceOnThisDevice) {
  myLeagues({"o1"});
  startLeague(600);
  EXPECT_TRUE(textsIn(home()).contains(QStringLiteral("No teams linked yet")));
  // This pointer belongs to the narrow dashboard and ends with it at the resize to 1200, so the
  // tour is looked up again after each change of form.
  LeagueTourOverlay* tour = home()->dashboard()->tour();
  ASSERT_TRUE(tour);
  EXPECT_EQ(tour->counterText(), QStringLiteral("1 OF 3"));
  // Narrow, the card sits at the bottom centre; wide, at the top right. Its
  // wrapped text is never cut short.
  const auto expectPlaced = [](const LeagueTourOverlay* overlay, bool wide) {
    const QRect card = overlay->card()->geometry();
    EXPECT_LE(card.width(), 300);
    if (wide) {
      EXPECT_EQ(card.top(), 32);
      // QRect::right() is the last pixel inside, one less than the edge. In an overlay 900 wide
      // the card's edge must lie at 868, so right() is 867.
      EXPECT_EQ(card.right() + 1, overlay->width() - 32);
    } else {
      // The same holds for bottom(): in an overlay 700 high the last row of the card is 679, which
      // leaves 20 below it.
      EXPECT_EQ(card.bottom() + 1, overlay->height() - 20);
      // One pixel is allowed because halving an odd width rounds.
      EXPECT_NEAR(card.center().x(), overlay->width() / 2, 1);
    }
    // ThemedText has no meta-object of its own: findChildren would take every widget for one.
    for (const QWidget* child : overlay->card()->findChildren<QWidget*>()) {
      const auto* text = dynamic_cast<const ui::ThemedText*>(child);
      if (!text) continue;
      EXPECT_GE(text->height(), text->heightForWidth(text->width())) << text->text().toStdString();
    }
  };
  expectPlaced(tour, false);
  harness.root().resize(1200, 800);
  harness.settle();
  const auto* wideTour = home()->findChild<LeagueTourOverlay*>();
  ASSERT_TRUE(wideTour) << "not seen yet: the wide dashboard shows it too";
  expectPlaced(wideTour, true);
  // Changing form is not dismissing: the tour is not yet marked as seen, so the narrow dashboard
  // must show it once more.
  harness.root().resize(600, 800);
  harness.settle();
  tour = home()->dashboard()->tour();
  ASSERT_TRUE(tour);
  // Two steps lead from 1 to 3, and on the last card the button's label turns into "Done".
  QTest::mouseClick(tour->nextButton(), Qt::LeftButton);
  QTest::mouseClick(tour->nextButton(), Qt::LeftButton);
  EXPECT_EQ(tour->counterText(), QStringLiteral("3 OF 3"));
  EXPECT_EQ(tour->nextButton()->label(), QStringLiteral("Done"));
  // Closing with skip also stores the tour as seen, as the flag read below shows.
  QTest::mouseClick(tour->skipButton(), Qt::LeftButton);
  harness.settle();
  EXPECT_FALSE(home()->dashboard()->tour());
  platform::device::PreferencesStore* store = harness.container().read(core::sharedPreferencesProvider);
  EXPECT_TRUE(hasSeenOrgTour(store, "o1"));

  // Going away and back makes the home check the stored flag, and not just remember that this
  // overlay was closed.
  go("/teams");
  go("/organizations/o1");
  EXPECT_FALSE(home()->dashboard()->tour()) << "seen on this device";
}

// One league goes through three states: empty, with a team, and archived. The import button
// changes with each of them.
TEST_F(LeagueHomeTest, AnArchivedLeagueSaysSoAboveItsTeamsAndTheEmptyStateImportsTeams) {
  myLeagues({"o1"});
  startLeague(600);
  const auto importLabel = [this] {
    for (const ui::PavButton* button : home()->dashboard()->findChildren<ui::PavButton*>("league_import_teams"))
      if (button->isVisibleTo(home())) return button->label();
    return QStringLiteral("<none>");
  };
  EXPECT_EQ(importLabel(), "Import teams") << "the narrow empty state names what it imports";
  // A button narrower than its size hint would have to cut its label, so this covers every button
  // of the empty dashboard.
  for (const ui::PavButton* button : home()->dashboard()->findChildren<ui::PavButton*>())
    EXPECT_GE(button->width(), button->sizeHint().width()) << "no label cut short: " << button->label().toStdString();
  EXPECT_FALSE(home()->dashboard()->findChild<QWidget*>("archived_league_banner"));

  leagueTeam("t1", "Hawks");
  linkTeams({"t1"});
  EXPECT_EQ(importLabel(), "Import") << "beside a list of teams the narrow button is short";
  // Only the status changes; the team linked above stays, so the banner is tested above a real
  // list.
  harness.await(harness.trusted().doc("organizations/o1").update({{"status", "archived"}}));
  harness.settle();
  const QWidget* banner = home()->dashboard()->findChild<QWidget*>("archived_league_banner");
  ASSERT_TRUE(banner);
  EXPECT_TRUE(banner->isVisibleTo(home()));
  EXPECT_TRUE(textsIn(banner).contains(
      "Standings, schedule and history stay readable. Only the league owner can unarchive it."));
  EXPECT_EQ(importLabel(), "<none>") << "an archived league takes no teams";
}

// One request of $75 goes to two players: 7500 and 4500 cents paid make $120 of $150, and the
// remaining 3000 cents are the $30 due.
TEST_F(LeagueHomeTest, TheRollupShowsWhatEachTeamCollectedAndStillOwes) {
  myLeagues({"o1"});
  // Only this team has a current season, and the request below is stored under that season's id.
  leagues.team("t1", {{"name", "Otters"}, {"orgId", "o1"}, {"currentSeasonId", "s1"}});
  leagues.team("t2", {{"name", "alpha"}, {"orgId", "o1"}});
  leagues.set("teams/t1/seasons/s1/paymentRequests/r1", {{"title", "Dues"},
                                                         {"amountCents", 7500},
                                                         {"createdBy", admin},
                                                         {"createdAt", leagues.stamp(0)},
                                                         {"category", "league"}});
  // Writes one player's share of the request. A partial sum such as 4500 keeps the status
  // "unpaid", and what was paid is found in paidCents and the entries.
  const auto pay = [&](const char* uid, qint64 paid) {
    docdb::Array entries{
        docdb::Map{{"amountCents", paid}, {"paidAt", leagues.stamp(0)}, {"markedBy", admin}, {"method", nullptr}}};
    leagues.set(QStringLiteral("teams/t1/seasons/s1/paymentRequests/r1/payments/") + uid,
                {{"uid", uid},
                 {"status", paid == 7500 ? "paid" : "unpaid"},
                 {"paidAt", nullptr},
                 {"markedBy", admin},
                 {"method", nullptr},
                 {"amountDueCents", 7500},
                 {"paidCents", paid},
                 {"entries", entries}});
  };
  pay("p1", 7500);
  pay("p2", 4500);
  startLeague(600, "/organizations/o1/payments");
  auto* rollup = shown<LeagueDuesRollupScreen>();
  ASSERT_TRUE(rollup);
  const QStringList texts = textsIn(rollup);
  EXPECT_TRUE(texts.contains(QStringLiteral("$120 of $150"))) << texts.join(" | ").toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("$30 DUE")));
  EXPECT_TRUE(texts.contains(QStringLiteral("PAID")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Payments")));
  // By plain character codes the capital O would sort before the small a, so this order shows that
  // case is ignored.
  EXPECT_LT(texts.indexOf("alpha"), texts.indexOf("Otters")) << "by name, ignoring case";
  // Only exactly one team takes the singular; zero uses the plural like larger counts.
  EXPECT_EQ(outstandingLabel(1), QStringLiteral("outstanding, 1 team"));
  EXPECT_EQ(outstandingLabel(0), QStringLiteral("outstanding, 0 teams"));
}

// Adds a season with two linked teams and the means to write games and bracket matches. The game
// helpers take a fixed id, so a second call with the same id stands for a recorded or corrected
// result.
class LeagueCompetitionScreensTest : public LeagueHomeTest {
 protected:
  void season() {
    // The league is written with its season and its teams together, so tests need no separate
    // linkTeams for t1 and t2.
    leagues.set("organizations/o1", {{"name", "Metro"},
                                     {"createdBy", admin},
                                     {"sport", "soccer"},
                                     {"createdAt", leagues.stamp(0)},
                                     {"currentSeasonId", "ls1"},
                                     {"teamIds", docdb::Array{"t1", "t2"}}});
    leagues.under("o1", "seasons", "ls1", 0, {{"name", "Spring"}});
    leagueTeam("t1", "Otters");
    leagueTeam("t2", "Hawks");
  }
  void game(const char* id, int minutes, const char* location, std::optional<int> home = {},
            std::optional<int> away = {}, const char* homeId = "t1", const char* homeName = "Otters") {
    // The away side is the Hawks in every game made here. The home name is stored on the game
    // apart from any team document, which lets a test use a home team that does not exist.
    docdb::Map data{{"seasonId", "ls1"},        {"homeTeamId", homeId},    {"awayTeamId", "t2"},
                    {"homeTeamName", homeName}, {"awayTeamName", "Hawks"}, {"startTime", leagues.stamp(minutes)},
                    {"location", location},     {"createdBy", admin},      {"createdAt", leagues.stamp(0)}};
    // A score counts only with both sides given, and only then does the game get its final status.
    // Otherwise the game is stored without any score fields.
    if (home && away) {
      data.insert_or_assign("homeScore", *home);
      data.insert_or_assign("awayScore", *away);
      data.insert_or_assign("status", "finalScore");
    }
    leagues.set(QStringLiteral("organizations/o1/games/") + id, std::move(data));
  }
  // A game of bracket b1's match round:slot, decided when scored.
  void bracketGame(const char* id, int round, int slot, const char* homeId, const char* awayId,
                   std::optional<int> home = {}, std::optional<int> away = {}) {
    // The team ids are stored as the names too, so a card that reads "Otters" must have taken the
    // name from the team document and not from the game.
    docdb::Map data{{"seasonId", "ls1"},      {"homeTeamId", homeId},
                    {"awayTeamId", awayId},   {"homeTeamName", homeId},
                    {"awayTeamName", awayId}, {"startTime", leagues.stamp(0)},
                    {"createdBy", admin},     {"createdAt", leagues.stamp(0)},
                    {"bracketId", "b1"},      {"bracketRound", round},
                    {"bracketSlot", slot}};
    if (home && away) {
      data.insert_or_assign("homeScore", *home);
      data.insert_or_assign("awayScore", *away);
      data.insert_or_assign("status", "finalScore");
    }
    leagues.set(QStringLiteral("organizations/o1/games/") + id, std::move(data));
  }
  // The labels of a match card, top entrant first.
  QStringList matchTexts(const QString& key) const {
    // Keys are "round:slot", both counted from zero, so "1:0" is the first match of the second
    // round. An unknown key gives an empty list, which fails a comparison instead of crashing it.
    for (QWidget* card : page()->findChildren<QWidget*>("bracket_match_card")) {
      if (card->property("matchKey").toString() == key) return textsIn(card);
    }
    return {};
  }
  // Gives null for a key that is not drawn; the cast relies on the object name being used by match
  // cards.
  BracketMatchCard* matchCard(const QString& key) const {
    for (QWidget* card : page()->findChildren<QWidget*>("bracket_match_card")) {
      if (card->property("matchKey").toString() == key) return static_cast<BracketMatchCard*>(card);
    }
    return nullptr;
  }
  // Returns the ids in the order the rows were found, so comparing them also checks how the
  // schedule sorts its games.
  QStringList rowIds() const {
    QStringList ids;
    for (const QWidget* row : page()->findChildren<QWidget*>("league_game_row"))
      ids << row->property("gameId").toString();
    return ids;
  }
};

// Places the first three games 40 minutes apart at one rink, so even the outer two, at 60 and 140,
// are less than 90 minutes from each other.
TEST_F(LeagueCompetitionScreensTest, TheScheduleFlagsConflictsAndSplitsUpcomingFromPlayed) {
  myLeagues({"o1"});
  season();
  game("g1", 60, "Lakeside Rink · Rink A");
  // The same rink in other letters and with a leading blank still has to count as the same venue.
  game("g2", 100, " lakeside rink · rink a");
  game("g3", 140, "Lakeside Rink · Rink A");
  // A game in the past with a score, which belongs below the upcoming ones.
  game("g4", -600, "Harbour Field", 2, 1);
  // A location of blanks alone must read as not set, and a start a day ahead keeps this game out
  // of the conflicts.
  game("g5", 24 * 60, "  ");
  startLeague(600, "/organizations/o1/schedule");
  auto* schedule = shown<LeagueScheduleScreen>();
  ASSERT_TRUE(schedule);
  EXPECT_EQ(schedule->conflicts(), (QSet<QString>{"g1", "g2", "g3"}));
  const QStringList texts = textsIn(schedule);
  EXPECT_TRUE(texts.contains("3 games share a venue or book a team twice less than 90 minutes apart."))
      << texts.join(" | ").toStdString();
  const QWidget* banner = schedule->findChild<QWidget*>("schedule_conflict_banner");
  ASSERT_TRUE(banner);
  EXPECT_TRUE(banner->findChild<ui::ThemedIcon*>()) << "the error-outline icon";
  // The label names the venue without the part after the dot, in capitals.
  EXPECT_TRUE(texts.contains("LAKESIDE RINK CONFLICT"));
  EXPECT_TRUE(texts.contains("Location TBD"));
  EXPECT_TRUE(texts.contains("2 – 1"));
  // Upcoming games come first by start time, at 60, 100, 140 and 1440 minutes, and the played g4
  // follows although it is the earliest.
  EXPECT_EQ(rowIds(), (QStringList{"g1", "g2", "g3", "g5", "g4"}));
  ASSERT_TRUE(schedule->addButton()) << "an admin on a narrow screen";

  QTest::mouseClick(page()->findChildren<QWidget*>("league_game_row").front(), Qt::LeftButton);
  harness.settle();
  EXPECT_EQ(location(), QStringLiteral("/organizations/o1/schedule/g1/result"));
}

TEST_F(LeagueCompetitionScreensTest, SwitchingScheduleAndStandingsOnANarrowWindowKeepsTheWayBack) {
  namespace input = platform::testing;
  myLeagues({"o1"});
  season();
  game("g1", 60, "Harbour Field");
  startLeague(700);
  // Pushed rather than gone to, so the home remains underneath as the place the back arrow returns
  // to.
  router->pushNamed("league-schedule", {{"orgId", "o1"}});
  harness.settle();
  const auto pill = [this](const QString& label) -> QWidget* {
    for (auto* choice : page()->findChildren<ui::PavChoicePill*>()) {
      if (choice->label() == label) return choice;
    }
    return nullptr;
  };
  // Each switch must take the place of the section shown instead of stacking on it; otherwise Back
  // would lead through the earlier sections first.
  input::click(pill("Standings"));
  EXPECT_EQ(location(), QStringLiteral("/organizations/o1/standings"));
  input::click(pill("Schedule"));
  EXPECT_EQ(location(), QStringLiteral("/organizations/o1/schedule"));
  input::click(page()->findChild<QWidget*>("league_back_button"));
  EXPECT_EQ(location(), QStringLiteral("/organizations/o1")) << "the back arrow leads where the schedule came from";
}

// In the wide home the schedule has no app bar of its own: a change to the
// league renders it without the title that went with that bar (a use after
// free the sanitizers report).
TEST_F(LeagueCompetitionScreensTest, TheScheduleInTheWideHomeFollowsARenamedLeague) {
  myLeagues({"o1"});
  season();
  game("g1", 60, "Harbour Field");
  startLeague(1200);
  const std::vector<ui::SideMenuEntry*> entries = home()->sideMenu()->entries();  // the menu is made again
  const auto entry = std::find_if(entries.begin(), entries.end(), [](const ui::SideMenuEntry* candidate) {
    return candidate->item().label == QStringLiteral("Schedule");
  });
  ASSERT_NE(entry, entries.end());
  // Selecting from the menu replaces the menu itself during the click, so this also runs through
  // the delayed deletion in replaceMenu.
  platform::testing::click(*entry);
  auto* schedule = home()->sectionPage()->findChild<LeagueScheduleScreen*>();
  ASSERT_NE(schedule, nullptr);
  // Only the name differs from what season() wrote. The season and the teams are repeated so that
  // the game keeps its place in the schedule.
  leagues.set("organizations/o1", {{"name", "Metro United"},
                                   {"createdBy", admin},
                                   {"sport", "soccer"},
                                   {"createdAt", leagues.stamp(0)},
                                   {"currentSeasonId", "ls1"},
                                   {"teamIds", docdb::Array{"t1", "t2"}}});
  harness.settle();
  // Finding the game's location proves that the page was still drawn after the league changed.
  EXPECT_TRUE(textsIn(schedule).join(" | ").contains("Harbour Field")) << textsIn(schedule).join(" | ").toStdString();
}

// Opened narrow through the tools, then widened: the home takes the section
// back beside its menu rather than leaving it one column until Back.
TEST_F(LeagueCompetitionScreensTest, ASectionOpenedNarrowJoinsTheHomeWhenTheWindowWidens) {
  myLeagues({"o1"});
  season();
  startLeague(700);
  // Tools and standings are pushed on top of the home, which makes a stack of three pages before
  // the window widens.
  router->pushNamed("league-tools", {{"orgId", "o1"}});
  harness.settle();
  router->pushNamed("org-standings", {{"orgId", "o1"}});
  harness.settle();
  harness.root().resize(1200, 800);
  harness.settle();
  // The location falls back to the home's own, and the section that was on top is now the home's
  // selection.
  EXPECT_EQ(location(), QStringLiteral("/organizations/o1"));
  auto* home = shown<LeagueHomeScreen>();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->isWide());
  EXPECT_EQ(home->selected(), LeagueSection::standings);
  ASSERT_NE(home->sectionPage(), nullptr);
  EXPECT_NE(home->sectionPage()->findChild<LeagueStandingsScreen*>(), nullptr);
}

// Otters play at 10:00 and again at 10:47 across town: flagged as a team
// booked twice, and a long press on a row asks to remove that game.
TEST_F(LeagueCompetitionScreensTest, ATeamBookedTwiceIsFlaggedAndALongPressRemovesAGame) {
  myLeagues({"o1"});
  season();
  game("g1", 60, "Lakeside Rink");
  // The starts lie 47 minutes apart at two different venues, so only the shared teams can cause
  // the conflict, and the banner must not mention a venue.
  game("g2", 107, "Harbour Field");
  startLeague(600, "/organizations/o1/schedule");
  auto* schedule = shown<LeagueScheduleScreen>();
  ASSERT_TRUE(schedule);
  const QStringList texts = textsIn(schedule);
  EXPECT_TRUE(texts.contains("2 games book a team twice less than 90 minutes apart."))
      << texts.join(" | ").toStdString();
  // Both games carry the label, not only the later one.
  EXPECT_EQ(texts.count("TEAM BOOKED TWICE"), 2);

  QWidget* row = page()->findChildren<QWidget*>("league_game_row").front();
  platform::testing::longPress(row, 700);
  harness.settle();
  ui::SheetHost* confirm = sheet();
  ASSERT_TRUE(confirm) << "the long press asks first";
  EXPECT_TRUE(textsIn(confirm).contains("Remove this game?"));
  // Letting go after a long press must not also count as the click that opens the game's result.
  EXPECT_EQ(location(), QStringLiteral("/organizations/o1/schedule")) << "the release opens no result";
  auto* remove = confirm->findChild<QWidget*>("confirm_sheet_confirm_button");
  ASSERT_TRUE(remove);
  platform::testing::click(remove);
  harness.settle();
  // The stored document is read back, because a row gone from the page would not prove that the
  // game was removed.
  EXPECT_FALSE(harness.await(harness.trusted().doc("organizations/o1/games/g1").get()).exists());
}

// Separates two reasons for a missing add button: first a league without a season, then a viewer
// who is no admin.
TEST_F(LeagueCompetitionScreensTest, ATeamMemberSeesTheGamesButNoAddButtonAndALeagueWithoutSeasonNoSchedule) {
  myLeagues({"o1"});
  startLeague(600, "/organizations/o1/schedule");
  EXPECT_TRUE(textsIn(page()).contains(QStringLiteral("No active season.")));
  EXPECT_FALSE(shown<LeagueScheduleScreen>()->addButton()) << "no season: no add button, even for an admin";

  go("/teams");
  // The season is added only now, since the first half needs a league without one.
  season();
  game("g1", 60, "Harbour Field");
  const QString pia = harness.signIn("pia");
  // Pia gets a place in one team and no admin record, which is enough to read the games but not to
  // add one.
  leagues.member("t1", pia, "player");
  go("/organizations/o1/schedule");
  ASSERT_TRUE(shown<LeagueScheduleScreen>());
  // A member of one of its teams sees the league's games, but adds none.
  EXPECT_EQ(rowIds(), QStringList{"g1"});
  EXPECT_FALSE(shown<LeagueScheduleScreen>()->addButton());
}

// Hawks win g1 and draw g2, Old Rovers have the draw and Otters only the loss, which gives the
// order below. The undecided g3 does not count yet.
TEST_F(LeagueCompetitionScreensTest, TheStandingsCountDecidedGamesAndKeepATeamThatLeft) {
  myLeagues({"o1"});
  season();
  game("g1", -100, "Field", 1, 4);
  // The home team has no team document, so its row can only be named from the game.
  game("g2", -50, "Field", 2, 2, "gone", "Old Rovers");
  game("g3", 50, "Field");
  startLeague(600, "/organizations/o1/standings");
  auto* standings = shown<LeagueStandingsScreen>();
  ASSERT_TRUE(standings);
  QStringList order;
  for (const StandingRow& row : standings->shown()) order << row.name;
  EXPECT_EQ(order, (QStringList{"Hawks", "Old Rovers", "Otters"}));
  // Otters stand at 1 scored and 4 conceded. The minus is the typographic sign, which a plain
  // hyphen would not match.
  EXPECT_TRUE(textsIn(standings).contains(QString(QChar(0x2212)) + "3"));

  // A recorded result moves the rows built, with their new figures.
  const auto rowOf = [&](const QString& name) -> QWidget* {
    for (QWidget* row : standings->findChildren<QWidget*>("standing_row")) {
      if (textsIn(row).contains(name)) return row;
    }
    return nullptr;
  };
  // Moved rows keep their place among the parent's children, so the order is read from the layout
  // instead.
  const auto indexOf = [](QWidget* row) { return row->parentWidget()->layout()->indexOf(row); };
  // The guarded pointer tells later whether this very row was moved or was deleted and made anew.
  QPointer<QWidget> otters = rowOf("Otters");
  ASSERT_TRUE(otters);
  // Writing g3 again with 5 to 0 records its result. Otters now have one win, one loss and 6 to 4
  // goals, hence "+2", while Hawks fall to 6 to 8.
  game("g3", 50, "Field", 5, 0);
  harness.settle();
  ASSERT_EQ(rowOf("Otters"), otters.data());
  EXPECT_LT(indexOf(rowOf("Hawks")), indexOf(otters));
  EXPECT_LT(indexOf(otters), indexOf(rowOf("Old Rovers")));
  // After rank and name come wins, losses, ties, points and goal difference: the one win gives 2
  // points, behind the 3 of Hawks for a win and a tie.
  EXPECT_EQ(textsIn(otters), (QStringList{"2", "Otters", "1", "1", "0", "2", "+2"}));
  EXPECT_EQ(textsIn(rowOf("Hawks")).back(), QString(QChar(0x2212)) + "2");

  // The export saves the rows as they stand after the result.
  auto* exportButton = standings->findChild<QWidget*>("export_standings_button");
  ASSERT_TRUE(exportButton);
  QTest::mouseClick(exportButton, Qt::LeftButton, {}, exportButton->rect().center());
  harness.settle();
  ASSERT_EQ(savedFiles.files.size(), 1u);
  EXPECT_EQ(savedFiles.files[0].fileName, "standings.csv");
  // The file starts with its column names, and the team's name is quoted. Hawks being first shows
  // that the rows are exported in table order.
  EXPECT_TRUE(savedFiles.files[0].bytes.startsWith("Rank,Team,W,L,T,Points,GF,GA,GD\n1,\"Hawks\""))
      << savedFiles.files[0].bytes.toStdString();

  // A renamed team: the table is built again.
  leagueTeam("t1", "Otters FC");
  harness.settle();
  // The old row has to be gone, unlike after the new result, where the same widget was kept.
  EXPECT_FALSE(otters);
  ASSERT_TRUE(rowOf("Otters FC"));
  EXPECT_EQ(textsIn(rowOf("Otters FC")).front(), "2");
}

// Enters through the schedule's row, as an admin would, and must end on the schedule again with
// the corrected score.
TEST_F(LeagueCompetitionScreensTest, AnAdminCorrectsAResultAndGoesBackToTheSchedule) {
  myLeagues({"o1"});
  season();
  game("g1", -100, "Field", 3, 1);
  startLeague(600, "/organizations/o1/schedule");
  QTest::mouseClick(page()->findChildren<QWidget*>("league_game_row").front(), Qt::LeftButton);
  harness.settle();
  auto* result = shown<LeagueGameResultScreen>();
  ASSERT_TRUE(result && result->form());
  // The stored score fills both fields, so an admin corrects it instead of starting from nothing.
  EXPECT_EQ(result->homeField()->text(), "3");
  EXPECT_EQ(result->awayField()->text(), "1");
  EXPECT_TRUE(
      textsIn(result).contains("Only an org admin can record a result - team managers see it, but can't edit it."));

  // Digits only, three at most; an empty side keeps saving off.
  result->homeField()->setText({});
  // Typed key by key, so each character is accepted or refused on its own: the sign, the letter
  // and the blank drop out, and 4 and 5 come after the limit of three digits.
  QTest::keyClicks(result->homeField()->lineEdit(), "-1a 2345");
  EXPECT_EQ(result->homeField()->text(), "123");
  result->awayField()->setText({});
  harness.settle();
  EXPECT_FALSE(result->canSave());
  EXPECT_TRUE(result->form()->submitButton()->isDimmed());
  // Zero is a real score, so a goalless result must be savable where an empty field is not.
  result->homeField()->setText("0");
  result->awayField()->setText("0");
  harness.settle();
  ASSERT_TRUE(result->canSave());
  QTest::mouseClick(result->form()->submitButton(), Qt::LeftButton);
  harness.settle();
  EXPECT_EQ(location(), QStringLiteral("/organizations/o1/schedule"));
  const docdb::Map stored = leagues.get("organizations/o1/games/g1").data();
  // The scores are stored as numbers, not as the text of the fields.
  EXPECT_EQ(stored.at("homeScore"), docdb::Value(0));
  EXPECT_EQ(stored.at("awayScore"), docdb::Value(0));
  EXPECT_TRUE(textsIn(page()).contains("0 – 0"));
}

// Goes from an unknown game to one that opens, then takes the admin right away and finally
// archives the league, with the page reacting each time.
TEST_F(LeagueCompetitionScreensTest, OthersSeeTheResultReadOnlyAndMissingGamesSayWhy) {
  myLeagues({"o1"});
  season();
  // The game lies ahead, has no score and names a home team without a document, which covers the
  // stored name and the empty fields together.
  game("g1", 300, "Field", std::nullopt, std::nullopt, "gone", "Old Rovers");
  startLeague(600, "/organizations/o1/schedule/nope/result");
  EXPECT_TRUE(textsIn(page()).contains("This game isn't on the schedule."));

  // A team that left shows the name stored on the game; a future game opens.
  go("/organizations/o1/schedule/g1/result");
  auto* result = shown<LeagueGameResultScreen>();
  ASSERT_TRUE(result && result->form());
  EXPECT_TRUE(textsIn(result).contains("Old Rovers"));
  EXPECT_TRUE(result->homeField()->text().isEmpty());

  // Only the admin record is deleted, while the user document still lists the league. The page
  // stays open and turns read-only.
  harness.await(harness.trusted().doc("organizations/o1/admins/" + admin).deleteDocument());
  harness.settle();
  result = shown<LeagueGameResultScreen>();
  ASSERT_TRUE(result && result->form());
  EXPECT_TRUE(result->homeField()->lineEdit()->isReadOnly());
  EXPECT_TRUE(textsIn(result).contains("Only an org admin can record a result. You're seeing this read-only."));
  // A read-only field still takes text set by code, so both sides are filled here and saving can
  // be refused only for the missing right.
  result->homeField()->setText("1");
  result->awayField()->setText("2");
  harness.settle();
  EXPECT_FALSE(result->canSave());
  harness.root().resize(1200, 800);
  harness.settle();
  // The form is looked up again after the width changed, since the wide form has a button of its
  // own to check.
  result = shown<LeagueGameResultScreen>();
  ASSERT_TRUE(result && result->form() && result->form()->submitButton());
  EXPECT_TRUE(result->form()->submitButton()->isDimmed()) << "wide, read-only still offers no save";
  harness.root().resize(600, 800);
  harness.settle();

  harness.await(harness.trusted().doc("organizations/o1").update({{"status", "archived"}}));
  harness.settle();
  EXPECT_TRUE(textsIn(page()).contains("This league is archived."));
}

// Dialogs are windows of their own and not found under the harness root, so the top-level widgets
// are searched. The visibility test leaves out a closed dialog that still exists.
QDialog* openDialog(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == name && widget->isVisible()) return static_cast<QDialog*>(widget);
  }
  return nullptr;
}

// Follows a bracket from its seeding to its page and back from the standings, then goes through
// states in which seeding is not offered.
TEST_F(LeagueCompetitionScreensTest, SeedingPlayoffsAsksThenOpensTheNewBracket) {
  myLeagues({"o1"});
  season();
  leagueTeam("t3", "North Harbour Rovers");
  linkTeams({"t1", "t2", "t3"});
  // With Otters winning 3 to 1, the team without a game ranks between winner and loser, which
  // gives the seeds Otters, Rovers, Hawks.
  game("g1", -100, "Field", 3, 1);
  startLeague(600, "/organizations/o1/standings");
  auto* standings = shown<LeagueStandingsScreen>();
  ASSERT_TRUE(standings && standings->seedButton()) << "an admin with three rows";

  QTest::mouseClick(standings->seedButton(), Qt::LeftButton);
  harness.settle();
  auto* confirm = sheet() ? sheet()->findChild<ui::ConfirmSheet*>() : nullptr;
  ASSERT_TRUE(confirm);
  const QStringList asked = textsIn(confirm);
  EXPECT_TRUE(asked.contains("Seed a 3-team bracket?")) << asked.join(" | ").toStdString();
  EXPECT_TRUE(
      asked.contains("Seeded from the standings as they stand now: Otters, North Harbour Rovers, Hawks. Only "
                     "an org admin can advance a winner."));
  platform::testing::click(confirm->confirmButton());
  harness.settle();
  ASSERT_TRUE(location().startsWith("/organizations/o1/brackets/")) << location().toStdString();
  ASSERT_TRUE(shown<BracketScreen>());
  // Three teams fill a bracket of four places, so the first seed meets a bye, and the final below
  // already names Otters. The longer team name is shown by its last word.
  EXPECT_EQ(matchTexts("0:0"), (QStringList{"1 · Otters", "–", "Bye", "–"}));
  EXPECT_EQ(matchTexts("0:1"), (QStringList{"2 · Rovers", "–", "3 · Hawks", "–"}));
  EXPECT_EQ(matchTexts("1:0"), (QStringList{"Otters", "–", "Winner SF2", "–"}));
  const QStringList drawn = textsIn(shown<BracketScreen>());
  EXPECT_TRUE(drawn.contains("SEMIFINALS") && drawn.contains("FINAL") && drawn.contains("PLAYOFFS"));

  // Left, the bracket is still a tap away from the standings.
  const QString bracketAt = location();
  // Leaving and coming back makes the standings find the bracket in the stored data.
  go("/teams");
  go("/organizations/o1/standings");
  // Taken before the new result and clicked after it, so this row must survive the reordering.
  QWidget* reopen = page()->findChild<QWidget*>("open_bracket_row");
  ASSERT_TRUE(reopen) << "the season's bracket is offered again";
  // A new result reorders the rows in place, still under the table's header.
  game("g1", -100, "Field", 1, 3);
  harness.settle();
  // The corrected score of 1 to 3 puts Hawks on top, which proves the reordering took place before
  // the positions are compared.
  ASSERT_EQ(shown<LeagueStandingsScreen>()->shown().front().teamId, "t2");
  const auto* header = page()->findChild<ui::SortableHeaderRow*>();
  ASSERT_TRUE(header);
  for (const QWidget* row : page()->findChildren<QWidget*>("standing_row"))
    EXPECT_GT(row->mapTo(page(), QPoint()).y(), header->mapTo(page(), QPoint()).y());
  platform::testing::click(reopen);
  EXPECT_EQ(location(), bracketAt);
  ASSERT_TRUE(shown<BracketScreen>());

  // One row, an archived league or a past season: no seeding.
  go("/teams");
  harness.await(harness.trusted().doc("teams/t2").deleteDocument());
  harness.await(harness.trusted().doc("teams/t3").deleteDocument());
  // The game has to go as well as the teams, because the standings keep a team that left as long
  // as a decided game names it.
  harness.await(harness.trusted().doc("organizations/o1/games/g1").deleteDocument());
  go("/organizations/o1/standings");
  ASSERT_EQ(shown<LeagueStandingsScreen>()->shown().size(), 1u);
  EXPECT_FALSE(shown<LeagueStandingsScreen>()->seedButton());
  // A second team is enough to bring the button back without reopening the page.
  leagueTeam("t2", "Hawks");
  harness.settle();
  EXPECT_TRUE(shown<LeagueStandingsScreen>()->seedButton());
  harness.await(harness.trusted().doc("organizations/o1").update({{"status", "archived"}}));
  harness.settle();
  EXPECT_FALSE(shown<LeagueStandingsScreen>()->seedButton());
}

// The bracket page draws the current season's brackets only, so a past
// season's standings do not lead to one.
TEST_F(LeagueCompetitionScreensTest, OnlyTheCurrentSeasonsStandingsOpenItsBracket) {
  myLeagues({"o1"});
  season();
  leagues.under("o1", "seasons", "ls0", -600, {{"name", "Winter"}, {"teamIds", docdb::Array{"t1", "t2"}}});
  // Each season gets a bracket, so the missing link for the past one cannot be explained by there
  // being no bracket.
  for (const auto& [bracketId, seasonId] : {std::pair{"b0", "ls0"}, std::pair{"b1", "ls1"}}) {
    leagues.under("o1", "brackets", bracketId, 0,
                  {{"seasonId", seasonId}, {"seedTeamIds", docdb::Array{"t1", "t2"}}, {"createdBy", admin}});
  }
  // The query picks the past season; without it, as further below, the page shows the current one.
  startLeague(1200, "/organizations/o1/standings?seasonId=ls0");
  ASSERT_TRUE(shown<LeagueStandingsScreen>());
  EXPECT_TRUE(textsIn(page()).contains("WINTER"));
  EXPECT_FALSE(page()->findChild<QWidget*>("open_bracket_row")) << "Winter's bracket has no page to open";

  go("/organizations/o1/standings");
  QWidget* open = page()->findChild<QWidget*>("open_bracket_row");
  ASSERT_TRUE(open);
  platform::testing::click(open);
  EXPECT_EQ(location(), "/organizations/o1/brackets/b1");
  ASSERT_TRUE(shown<BracketScreen>());
  // Two seeds need a single match, so the first round is already the final.
  EXPECT_EQ(matchTexts("0:0"), (QStringList{"1 · Otters", "–", "2 · Hawks", "–"})) << "the bracket is drawn";
}

// Uses eight seeds, so that a winner moves through three rounds: first meets eighth in slot 0, and
// fourth meets fifth in slot 1.
TEST_F(LeagueCompetitionScreensTest, TheBracketFollowsResultsAndOpensMatchesOnlyForAdminsOfAnActiveLeague) {
  myLeagues({"o1"});
  season();
  const QStringList names{"Otters", "Hawks", "Rovers", "Lions", "Bears", "Wolves", "Sharks", "Eagles"};
  docdb::Array seeds;
  for (int i = 0; i < names.size(); ++i) {
    const QString id = QStringLiteral("t%1").arg(i + 1);
    leagueTeam(id, names[i]);
    seeds.push_back(docdb::Value(id));
  }
  leagues.under("o1", "brackets", "b1", 0, {{"seasonId", "ls1"}, {"seedTeamIds", seeds}, {"createdBy", admin}});
  // Only the first of these two games is decided, so the semifinal they feed knows one side and
  // still waits for the other.
  bracketGame("q1", 0, 0, "t1", "t8", 2, 1);
  bracketGame("q2", 0, 1, "t4", "t5");
  startLeague(600, "/organizations/o1/brackets/b1");
  ASSERT_TRUE(shown<BracketScreen>() && shown<BracketScreen>()->view());
  EXPECT_EQ(matchTexts("0:0"), (QStringList{"1 · Otters", "2", "8 · Eagles", "1"}));
  // Slot 0 of a round is fed by slots 0 and 1 of the round before, and slot 1 by slots 2 and 3.
  // The placeholders count matches from one.
  EXPECT_EQ(matchTexts("1:0"), (QStringList{"Otters", "–", "Winner QF2", "–"}));
  EXPECT_EQ(matchTexts("1:1"), (QStringList{"Winner QF3", "–", "Winner QF4", "–"}));
  EXPECT_EQ(matchTexts("2:0"), (QStringList{"Winner SF1", "–", "Winner SF2", "–"}));
  EXPECT_TRUE(matchCard("0:1")->opens());
  EXPECT_FALSE(matchCard("0:2")->opens()) << "no game yet";

  // A result moves the winner on; the drawing stays where it was scrolled.
  QScrollBar* scroll = shown<BracketScreen>()->view()->roundsScroll()->horizontalScrollBar();
  // With a smaller range the value of 100 would be cut down, and the later comparison would say
  // nothing about a kept position.
  ASSERT_GT(scroll->maximum(), 100);
  scroll->setValue(100);
  QPointer<QScrollBar> kept = scroll;
  // The 0 to 3 sends the fifth seed on, and t5 is the Bears.
  bracketGame("q2", 0, 1, "t4", "t5", 0, 3);
  harness.settle();
  // The scroll bar must be the same object, so the view is updated and not built again.
  EXPECT_TRUE(kept);
  EXPECT_EQ(matchTexts("1:0"), (QStringList{"Otters", "–", "Bears", "–"}));
  EXPECT_EQ(scroll->value(), 100);

  // The card opens the result of the game stored for that slot, here q2.
  QTest::mouseClick(matchCard("0:1"), Qt::LeftButton);
  harness.settle();
  EXPECT_EQ(location(), "/organizations/o1/schedule/q2/result");
  go("/organizations/o1/brackets/b1");
  harness.await(harness.trusted().doc("organizations/o1").update({{"status", "archived"}}));
  harness.settle();
  // The user is still the league's admin, so only the archived status can have taken the right to
  // record.
  EXPECT_FALSE(shown<BracketScreen>()->mayRecord());
  EXPECT_FALSE(matchCard("0:1")->opens()) << "an archived league is read-only";

  go("/organizations/o1/brackets/gone");
  EXPECT_TRUE(textsIn(page()).contains("This bracket isn't in the current season."));
  EXPECT_TRUE(textsIn(page()).contains("PLAYOFFS"));
}

// Fills the form step by step, with the same team on both sides at first, and follows the submit
// button through several changes of form before saving.
TEST_F(LeagueCompetitionScreensTest, SchedulingAGameTakesTwoDifferentTeamsAndADateAndTime) {
  myLeagues({"o1"});
  season();
  for (const auto& [id, name] : {std::pair{"t1", "Otters"}, std::pair{"t2", "Hawks"}})
    leagues.team(id, {{"name", name}, {"orgId", "o1"}, {"currentSeasonId", "s1"}});
  startLeague(600, "/organizations/o1/schedule");
  QTest::mouseClick(shown<LeagueScheduleScreen>()->addButton(), Qt::LeftButton);
  harness.settle();
  auto* create = shown<LeagueGameCreateScreen>();
  ASSERT_TRUE(create);
  EXPECT_EQ(create->homeField()->shownText(), "Pick a team");
  EXPECT_FALSE(create->canSubmit());

  // Opens a field's sheet and clicks the row that carries the team id. A failed assertion in here
  // ends only the lambda, and the test itself goes on.
  const auto pickTeam = [&](ui::PavPickerField* field, const QString& teamId) {
    QTest::mouseClick(field, Qt::LeftButton);
    harness.settle();
    ASSERT_TRUE(sheet());
    for (QWidget* row : sheet()->findChildren<QWidget*>()) {
      if (row->property("teamId").toString() == teamId) QTest::mouseClick(row, Qt::LeftButton);
    }
    harness.settle();
  };
  pickTeam(create->homeField(), "t1");
  pickTeam(create->awayField(), "t1");
  EXPECT_EQ(create->awayField()->value(), "Otters") << "the other side's team is offered too";

  const core::DateTime now = leagues.now();
  QTest::mouseClick(create->startField(), Qt::LeftButton);
  harness.settle();
  QDialog* day = openDialog("date_picker");
  ASSERT_TRUE(day);
  auto* calendar = day->findChild<QCalendarWidget*>();
  // The calendar reaches from 365 days back to 730 days ahead, counted from the harness's clock
  // and turned into local dates.
  EXPECT_EQ(calendar->minimumDate(), now.addDays(-365).toLocal().date());
  EXPECT_EQ(calendar->maximumDate(), now.addDays(730).toLocal().date());
  const QDate gameDay = now.addDays(3).toLocal().date();
  calendar->setSelectedDate(gameDay);
  // Accepting the day opens the time picker as a second dialog, so the two have to be handled in
  // this order.
  day->accept();
  harness.settle();
  QDialog* time = openDialog("time_picker");
  ASSERT_TRUE(time);
  time->findChild<core::ui::TimeDial*>()->setTime(QTime(19, 30));
  time->accept();
  harness.settle();
  // Built from local time, since that is how the user picks it, and reused below to check the
  // stored start.
  const core::DateTime start = core::DateTime::fromQDateTime(QDateTime(gameDay, QTime(19, 30), Qt::LocalTime));
  EXPECT_EQ(create->startField()->value(), core::formatWeekdayMonthDay(start) + " · 7:30 PM");
  EXPECT_FALSE(create->canSubmit()) << "the same team on both sides";
  EXPECT_TRUE(create->form()->submitButton()->isDimmed());
  EXPECT_TRUE(textsIn(create).contains("A team can't play itself - pick two different teams."))
      << "a sentence says why, not only a greyed button";

  pickTeam(create->awayField(), "t2");
  ASSERT_TRUE(create->canSubmit());
  EXPECT_FALSE(textsIn(create).contains("A team can't play itself - pick two different teams."));
  // Across 840 wide the form is rebuilt; its button stays as the screen left it.
  harness.root().resize(1200, 900);
  harness.settle();
  // The screen object outlives the resize but its form does not, so form() is asked again each
  // time.
  EXPECT_FALSE(create->form()->submitButton()->isDimmed());
  // The button was enabled before; choosing the same team again checks that a rebuilt form takes
  // over the disabled state too.
  pickTeam(create->awayField(), "t1");
  harness.root().resize(600, 900);
  harness.settle();
  harness.root().resize(1200, 900);
  harness.settle();
  EXPECT_TRUE(create->form()->submitButton()->isDimmed()) << "still two of one team after two rebuilds";
  // A valid pair is needed again, because the form is submitted next.
  pickTeam(create->awayField(), "t2");
  harness.root().resize(600, 900);
  harness.settle();
  // A location of blanks must not stop the save, and the schedule then shows the game as "Location
  // TBD".
  create->locationField()->setText("  ");
  QTest::mouseClick(create->form()->submitButton(), Qt::LeftButton);
  harness.settle();
  EXPECT_EQ(location(), "/organizations/o1/schedule");
  // The new game's id is not known beforehand, so it is taken from the single row on the schedule.
  ASSERT_EQ(rowIds().size(), 1);
  const docdb::Map stored = leagues.get("organizations/o1/games/" + rowIds().front()).data();
  EXPECT_EQ(stored.at("homeTeamId").toString(), "t1");
  EXPECT_EQ(stored.at("awayTeamId").toString(), "t2");
  EXPECT_EQ(stored.at("startTime"), *core::timestampToJson(start));
  EXPECT_TRUE(textsIn(page()).contains("Location TBD"));
}

}  // namespace
}  // namespace qv::leagues
