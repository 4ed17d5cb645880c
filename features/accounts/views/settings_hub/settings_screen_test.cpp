/*
 * Tests the settings screen in both forms, together with the texts the hub shows as values. The
 * fixture stores a user, a team, a season and a roster entry, and each screen test then opens a
 * route and reads the menu or the hub. Changes to the stored documents, the width or the selection
 * are made while the screen is open, and the tests check what stays and what falls back. The panes
 * other parts would build are replaced by plain labels that are recognised by their object names.
 */
#include <gtest/gtest.h>

#include "core/ui/controls/pav_tag.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/navigation/side_menu.h"
#include "features/accounts/views/settings_frame/settings_fixture.h"
#include "features/accounts/views/settings_hub/hub_values.h"
#include "features/accounts/views/settings_hub/profile_header_row.h"
#include "features/accounts/views/settings_hub/settings_hub.h"
#include "features/accounts/views/settings_hub/settings_screen.h"
#include "platform/testing/qt_printers.h"

namespace qv::accounts {
namespace {

namespace docdb = platform::docdb;

// The name serves as both text and object name, so a test can tell which builder made the page.
QWidget* labelled(const char* name) {
  auto* label = new QLabel(QString::fromLatin1(name));
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

SettingsScreenOptions testOptions() {
  SettingsScreenOptions options;
  options.notifications = [] { return labelled("notifications_pane"); };
  options.teamProfile = [](const QString&) { return labelled("team_profile_pane"); };
  options.teamSettings = [](const QString&) { return labelled("team_settings_pane"); };
  return options;
}

// Serves both routes: the one without a teamId parameter gives an empty string, which becomes a
// screen without a team.
std::unique_ptr<QWidget> screenFor(const platform::router::RouteState& state) {
  const QString teamId = state.pathParameter(QStringLiteral("teamId"));
  return std::make_unique<SettingsScreen>(teamId.isEmpty() ? std::nullopt : std::optional<QString>(teamId),
                                          testOptions());
}

// The stored values are the ones the tests expect to read back: three blocked ids give "3", jersey
// number 7 gives "#7", and the coach role makes the user staff, which brings the "Team settings"
// entry.
class SettingsScreenTest : public testing::SettingsTest {
 protected:
  SettingsScreenTest() : SettingsTest({{"settings", &screenFor}, {"team-settings-hub", &screenFor}}) {
    me = signInAs(QStringLiteral("ada"),
                  {{"teamIds", docdb::Array{"t1"}}, {"blockedUids", docdb::Array{"x1", "x2", "x3"}}});
    team("t1", QStringLiteral("Hawks"));
    member("t1", me, "coach");
    set("teams/t1/seasons/s1", {{"name", "Spring"}});
    // The team is written again once the season exists, now pointing to it; the roster entry below
    // belongs to that season.
    team("t1", QStringLiteral("Hawks"), {{"currentSeasonId", "s1"}});
    set("teams/t1/seasons/s1/rosterEntries/" + me, {{"uid", me}, {"jerseyNumber", 7}});
  }
  SettingsScreen* screen() const { return page<SettingsScreen>(); }
  QStringList menuLabels() const {
    QStringList labels;
    for (auto* entry : screen()->sideMenu()->entries()) labels << entry->item().label;
    return labels;
  }
  // Looks the entry up afresh on each call. A wide render replaces the whole menu, so an entry
  // kept from before a change would belong to a menu on its way out.
  core::ui::SideMenuEntry* entry(const QString& label) const {
    for (auto* entry : screen()->sideMenu()->entries()) {
      if (entry->item().label == label) return entry;
    }
    return nullptr;
  }
  QString me;
};

TEST(HubValuesTest, NotificationsCountFourSwitchesAndDefaultToAllOn) {
  EXPECT_EQ(notificationsValue(std::nullopt), "4 on");
  FirestoreUser user;
  NotificationPreferences preferences;
  preferences.chatEnabled = false;
  // Two switches go off but the expected value drops only from 4 to 3, so one of them is not among
  // the four that are counted.
  preferences.orgAnnouncementsEnabled = false;
  user.notificationPreferences = preferences;
  EXPECT_EQ(notificationsValue(user), "3 on");
  EXPECT_EQ(blockedValue(user), "None");
  user.blockedUids = {"a", "b", "c"};
  EXPECT_EQ(blockedValue(user), "3");
}

// The entry is found by uid: a number alone gives "#7", a position is added after a dot, and "u2",
// who has no entry, gives an empty text.
TEST(HubValuesTest, TheTeamProfileValueJoinsNumberAndPosition) {
  teams::RosterEntry entry;
  entry.uid = QStringLiteral("u1");
  entry.jerseyNumber = 7;
  EXPECT_EQ(teamProfileValue({entry}, "u1"), "#7");
  entry.position = QStringLiteral("Keeper");
  EXPECT_EQ(teamProfileValue({entry}, "u1"), "#7 · Keeper");
  EXPECT_EQ(teamProfileValue({entry}, "u2"), "");
}

TEST_F(SettingsScreenTest, LosingStaffWhileOnTeamSettingsFallsBackToAppSettings) {
  go("/teams/t1/settings");
  ASSERT_TRUE(screen()->isWide());
  EXPECT_EQ(menuLabels(), (QStringList{"App settings", "Notifications", "Blocked users", "Team profile",
                                       "Team settings", "About Quorvale"}));
  EXPECT_EQ(entry("Blocked users")->countText(), "3");
  ASSERT_NE(entry("Team settings")->tag(), nullptr);
  EXPECT_EQ(entry("Team settings")->tag()->shownText(), "MGR");

  tap(entry("Team settings"));
  EXPECT_EQ(screen()->shown(), SettingsSection::teamSettings);
  EXPECT_EQ(screen()->sectionPage()->objectName(), "team_settings_pane");

  // As a player the user is no longer staff, so the open section stops being offered while the
  // screen is showing it.
  member("t1", me, "player");
  EXPECT_EQ(screen()->shown(), SettingsSection::appSettings);
  // The selection itself is not overwritten; only what is shown falls back.
  EXPECT_EQ(screen()->selected(), SettingsSection::teamSettings);
  EXPECT_EQ(entry("Team settings"), nullptr);
  // The app settings page is the real view and not a label, so it is recognised by the property
  // the screen sets on each section page.
  EXPECT_EQ(screen()->sectionPage()->property("settingsSection").toString(), "appSettings");
}

// Going to 700 and back to 1200 crosses the minimum twice. The frame is discarded each time, so
// the selection can only survive in the screen itself.
TEST_F(SettingsScreenTest, ResizingKeepsTheSelectionAndTheHubShowsTheValues) {
  go("/teams/t1/settings");
  tap(entry("Blocked users"));
  resize(700);
  ASSERT_NE(screen()->hub(), nullptr);
  SettingsHub* hub = screen()->hub();
  EXPECT_EQ(hub->row("App settings")->valueText()->text(), "System");
  EXPECT_EQ(hub->row("Notifications")->valueText()->text(), "4 on");
  EXPECT_EQ(hub->row("Blocked users")->valueText()->text(), "3");
  EXPECT_EQ(hub->row("Team profile")->valueText()->text(), "#7");
  EXPECT_NE(hub->row("Team settings"), nullptr);
  EXPECT_EQ(hub->versionText(), "1.4.0 (10400)");
  EXPECT_NE(hub->profileHeader()->chevron(), nullptr);
  tap(hub->row("Blocked users"));
  EXPECT_EQ(routeName(), "blocked-users");
  // The row pushed a page over the settings; it has to be popped before the screen is looked at
  // again.
  routerUnderTest().pop();
  harness.settle();

  resize(1200);
  EXPECT_EQ(screen()->shown(), SettingsSection::blockedUsers);
}

// The hub is a page of its own over the app's router, outside any team shell.
TEST_F(SettingsScreenTest, TheHubsSwitchTeamOpensTheSheetAndGoesToTheOtherTeam) {
  set("users/" + me, {{"displayName", "ada"}, {"teamIds", docdb::Array{"t1", "t2"}}});
  team("t2", QStringLiteral("Owls"));
  // The user needs a second team to switch to. The sheet names its rows by team id, which is how
  // the row of t2 is found below.
  member("t2", me, "player");
  go("/teams/t1/settings");
  resize(700);
  ASSERT_NE(screen()->hub(), nullptr);
  tap(screen()->hub()->row("Switch team"));
  ASSERT_NE(sheet(), nullptr);
  QWidget* owls = sheet()->content()->findChild<QWidget*>("switch_team_row_t2");
  ASSERT_NE(owls, nullptr);
  platform::testing::click(owls);
  harness.settle();
  // Choosing a team must both close the sheet and move to that team's roster.
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_EQ(location(), "/teams/t2/roster");
}

TEST_F(SettingsScreenTest, WithoutATeamThereIsNoTeamGroupAndTheHeaderIsNotTappable) {
  set("users/" + me, {{"displayName", "Ada"}, {"teamIds", docdb::Array{"t1"}}});
  go("/account/settings");
  // The user is in t1, yet no team entries appear: they follow the team in the route, not the
  // user's memberships.
  EXPECT_EQ(menuLabels(), (QStringList{"App settings", "Notifications", "Blocked users", "About Quorvale"}));
  // The user document was written again without blockedUids, so the fixture's three are gone. Zero
  // shows as no count in the menu and as "None" in the hub.
  EXPECT_EQ(entry("Blocked users")->countText(), "");
  tap(entry("About Quorvale"));
  EXPECT_EQ(routeName(), "about");
  routerUnderTest().pop();
  harness.settle();

  resize(700);
  SettingsHub* hub = screen()->hub();
  EXPECT_EQ(hub->row("Blocked users")->valueText()->text(), "None");
  EXPECT_EQ(hub->row("Team profile"), nullptr);
  EXPECT_EQ(hub->profileHeader()->chevron(), nullptr);
  EXPECT_FALSE(hub->profileHeader()->hasAction());
}

}  // namespace
}  // namespace qv::accounts
