// Team settings over the database and the backend: who gets through the
// gate, the sections by role, renaming, the sport's confirmation, the hub's
// header and deleting behind the typed name.
#include <gtest/gtest.h>

#include <QPointer>

#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "core/ui/sheets/text_prompt_sheet.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "features/teams/views/common/sport_picker.h"
#include "features/teams/views/common/team_identity_views.h"
#include "features/teams/views/seasons/team_season_card.h"
#include "features/teams/views/team_settings/danger_zone_section.h"
#include "features/teams/views/team_settings/leave_team_button.h"
#include "features/teams/views/team_settings/team_details_section.h"
#include "features/teams/views/team_settings/team_look_section.h"
#include "features/teams/views/team_settings/team_settings_body.h"
#include "features/teams/views/team_settings/team_settings_gate.h"
#include "platform/functions/functions_exception.h"
#include "platform/testing/harness/render_moments.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;
using testing::labelledRoute;

// A jersey without a number colour reads "auto".
TEST(JerseyRowValueTest, NamesThePatternAndTheNumberColour) {
  EXPECT_EQ(jerseyRowValue({.pattern = JerseyPattern::slant, .numberColor = JerseyNumberColor::white}),
            "Slant · white numbers");
  EXPECT_EQ(jerseyRowValue({.pattern = JerseyPattern::slant}), "Slant · auto numbers");
}

// Covers three cases: a failed precondition with words of its own, one without, and errors of
// other kinds.
TEST(LeaveFailureMessageTest, ABackendRefusalIsToldInItsWords) {
  using platform::functions::FunctionsException;
  // Taking the error by its own type matters: make_exception_ptr stores the static type, and a
  // base class parameter would cut a FunctionsException down.
  const auto of = [](auto error) { return leaveFailureMessage(std::make_exception_ptr(error)); };
  EXPECT_EQ(of(FunctionsException("failed-precondition", "Hand the team over first.")), "Hand the team over first.");
  EXPECT_EQ(of(FunctionsException("failed-precondition", "")),
            "Make someone else an admin first, or delete the team instead.");
  // The code decides, not the text: "offline" is dropped for the general line.
  EXPECT_EQ(of(FunctionsException("unavailable", "offline")), "Couldn't leave the team. Try again.");
  EXPECT_EQ(of(std::runtime_error("boom")), "Couldn't leave the team. Try again.");
}

// Opens the real settings route on a seeded soccer team with one season. The tests read the
// sections through the gate and the outcome from the database, the snackbar or the location.
class TeamSettingsTest : public testing::TeamsScreenTest {
 protected:
  TeamSettingsTest() {
    uid = signInWithTeams("ada", {"t1"});
    seed.team("t1", {{"name", "Rovers"}, {"currentSeasonId", "s1"}, {"sport", "soccer"}});
    seed.season("t1", "s1", 1, "Fall 2026");
    // The labelled routes give links out of the settings somewhere to land, so location() can be
    // checked after deleting or leaving.
    startRouter({{.path = "/teams/:teamId/settings/team", .name = "team-settings", .builder = teamSettingsPage()},
                 labelledRoute("/teams", "teams"),
                 labelledRoute("/teams/:teamId/roster", "roster"),
                 labelledRoute("/teams/:teamId/seasons", "season-history"),
                 labelledRoute("/teams/:teamId/jersey", "jersey-designer")});
  }
  // The membership is written before the route opens. The roster page goes first, so the settings
  // are pushed on top of a page.
  void openAs(const char* role) {
    seed.member("t1", uid, role, {{"displayName", "Ada"}});
    go("/teams/t1/roster");
    push("/teams/t1/settings/team");
  }
  TeamSettingsGate* gate() const { return shown<TeamSettingsGate>(); }
  template <class W>
  W* section() const {
    // Looks the section up afresh on each call. A pointer kept from before a team or role change
    // may belong to discarded content.
    return gate() ? gate()->findChild<W*>() : nullptr;
  }
  core::ui::SheetHost* sheet() const { return core::ui::SheetHost::topmost(&harness.root()); }
  // Reads the stored document, not the screen, so it tells whether a rename was written.
  QString teamName() { return seed.get("teams/t1").get("name")->toString(); }

  QString uid;
};

// A player is a member but not staff, so the gate stops before it makes a body.
TEST_F(TeamSettingsTest, APlayerSeesManagersOnly) {
  openAs("player");
  ASSERT_NE(gate()->managersOnly(), nullptr);
  EXPECT_EQ(static_cast<core::ui::EmptyStateCard*>(gate()->managersOnly())->title()->text(), "Managers only");
  EXPECT_EQ(section<TeamSettingsBody>(), nullptr);
}

// A captain passes the gate as staff, yet is neither admin nor manager to the sections.
TEST_F(TeamSettingsTest, CaptainsGetEverythingButTheDetailsAndTheDangerZone) {
  openAs("captain");
  ASSERT_NE(section<TeamSettingsBody>(), nullptr);
  EXPECT_NE(section<TeamIdentityRow>(), nullptr);
  EXPECT_NE(section<TeamLookSection>(), nullptr);
  EXPECT_EQ(section<TeamDetailsSection>(), nullptr);
  EXPECT_EQ(section<DangerZoneSection>(), nullptr);
  ASSERT_NE(section<TeamSeasonCard>(), nullptr);
  EXPECT_EQ(section<TeamSeasonCard>()->startButton(), nullptr) << "only managers may start a season";
  // Raising the role while the page is open changes the gate's role tuple, so the body is made
  // again with the admin sections and no new navigation is needed.
  seed.member("t1", uid, "admin", {{"displayName", "Ada"}});
  harness.settle();
  EXPECT_NE(section<TeamDetailsSection>(), nullptr);
  EXPECT_NE(section<DangerZoneSection>(), nullptr);
  EXPECT_NE(section<TeamSeasonCard>()->startButton(), nullptr);
}

TEST_F(TeamSettingsTest, RenamingTrimsAndTheSameNameWritesNothing) {
  openAs("admin");
  // Returns nothing because ASSERT_NE needs a void function; a failed assertion ends this lambda,
  // not the whole test.
  auto rename = [&](const QString& typed) {
    section<TeamDetailsSection>()->rename();
    harness.settle();
    auto* prompt = sheet()->findChild<core::ui::TextPromptView*>();
    ASSERT_NE(prompt, nullptr);
    // The prompt starts from the stored name. That is "Rovers" in both runs, as the first one
    // changes nothing.
    EXPECT_EQ(prompt->field()->text(), teamName());
    prompt->field()->setText(typed);
    prompt->save();
    harness.settle();
  };
  rename("  Rovers  ");
  EXPECT_EQ(snackbar(), "") << "unchanged after trimming: nothing is written or said";
  // Trimmed to "River Rovers", which differs from the stored name and so is written.
  rename("  River Rovers ");
  EXPECT_EQ(teamName(), "River Rovers");
  EXPECT_EQ(snackbar(), "Team renamed");
}

// Goes through three picks: the current sport, another one declined, and the same one confirmed.
TEST_F(TeamSettingsTest, TheSportChangesOnlyAfterTheConfirmation) {
  openAs("admin");
  auto* details = section<TeamDetailsSection>();
  details->pickSport(TeamSport::soccer);
  harness.settle();
  EXPECT_EQ(sheet(), nullptr) << "the current sport asks nothing";
  details->pickSport(TeamSport::volleyball);
  harness.settle();
  auto* confirm = sheet()->findChild<core::ui::ConfirmSheet*>();
  ASSERT_NE(confirm, nullptr);
  // Closing with false is the declined answer, so the stored sport has to stay soccer.
  core::ui::closeNearestSheet(confirm, false);
  harness.settle();
  EXPECT_EQ(seed.get("teams/t1").get("sport")->toString(), "soccer");
  section<TeamDetailsSection>()->pickSport(TeamSport::volleyball);
  harness.settle();
  platform::testing::click(sheet()->findChild<core::ui::ConfirmSheet*>()->confirmButton());
  harness.settle();
  EXPECT_EQ(seed.get("teams/t1").get("sport")->toString(), "volleyball");
  EXPECT_NE(section<TeamDetailsSection>()->formatRow(), nullptr) << "the format row follows the team stream";
}

// Unlike a rename, the typed name is not trimmed here, and its case counts.
TEST_F(TeamSettingsTest, DeletingWaitsForTheExactNameThenGoesToMyTeams) {
  openAs("admin");
  platform::testing::click(section<DangerZoneSection>()->deleteButton());
  harness.settle();
  auto* confirm = sheet()->findChild<core::ui::ConfirmSheet*>();
  ASSERT_NE(confirm, nullptr);
  // One near miss each for the case, a trailing space and a leading space.
  for (const QString& typed : {QString("rovers"), QString("Rovers "), QString(" Rovers")}) {
    confirm->typingField()->setText(typed);
    EXPECT_FALSE(confirm->confirmButton()->isEnabledForTaps()) << typed.toStdString();
  }
  confirm->typingField()->setText("Rovers");
  EXPECT_TRUE(confirm->confirmButton()->isEnabledForTaps());
  platform::testing::click(confirm->confirmButton());
  harness.settle();
  EXPECT_EQ(location(), "/teams");
  EXPECT_FALSE(seed.get("teams/t1").exists());
}

// Leaving is tried twice with the same button, first refused and then, with a second admin in the
// team, carried out.
TEST_F(TeamSettingsTest, TheLastAdminCannotLeaveAndIsToldWhy) {
  openAs("admin");
  // The page owns it: leaving takes the page away.
  QPointer<LeaveTeamButton> leave = new LeaveTeamButton("t1", "Rovers", page());
  // A child added to a parent that is already visible stays hidden until it is shown itself.
  leave->show();
  harness.settle();
  leave->confirmLeave();
  harness.settle();
  auto* confirm = sheet()->findChild<core::ui::ConfirmSheet*>();
  ASSERT_NE(confirm, nullptr);
  platform::testing::click(confirm->confirmButton());
  harness.settle();
  // The first sentence is not part of the fallback for a refusal without words, so this text can't
  // have come from there.
  EXPECT_EQ(snackbar(), "You're the only admin. Make someone else an admin first, or delete the team instead.");
  EXPECT_TRUE(seed.get("teams/t1/members/" + uid).exists());

  // With another admin in place the same request must go through.
  seed.member("t1", "a2", "admin");
  // The guarded pointer shows that the refusal left the button alive to be used again.
  ASSERT_TRUE(leave);
  leave->confirmLeave();
  harness.settle();
  platform::testing::click(sheet()->findChild<core::ui::ConfirmSheet*>()->confirmButton());
  harness.settle();
  EXPECT_EQ(location(), "/teams");
  EXPECT_FALSE(seed.get("teams/t1/members/" + uid).exists());
}

// Another admin changes the team while a sheet is open: the page renders
// its sections again, and what was typed and confirmed still lands.
class TeamSettingsRenderTest : public TeamSettingsTest {
 protected:
  // Changes a field that none of these tests types or confirms, so the name and sport they check
  // can only come from the sheet.
  void changeTeamElsewhere(const char* format) {
    platform::testing::changeElsewhere(harness, "teams/t1", {{"volleyballFormat", format}});
  }
};

// The sheet was opened by a section that the change may replace, so the save must not depend on
// that section still being there.
TEST_F(TeamSettingsRenderTest, ARenameTypedWhileTheTeamChangesLandsAndSaysSo) {
  openAs("admin");
  section<TeamDetailsSection>()->rename();
  harness.settle();
  QPointer<core::ui::TextPromptView> prompt = sheet()->findChild<core::ui::TextPromptView*>();
  ASSERT_TRUE(prompt);
  prompt->field()->setText("River Rovers");
  changeTeamElsewhere("six");
  // A guarded pointer turns null when its widget is destroyed, so this fails cleanly if the render
  // took the prompt away.
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->field()->text(), "River Rovers");
  prompt->save();
  harness.settle();
  EXPECT_EQ(teamName(), "River Rovers");
  EXPECT_EQ(snackbar(), "Team renamed");
}

// The order is the point: the sheet opens, the team changes, and only then is the sport confirmed.
TEST_F(TeamSettingsRenderTest, ASportConfirmedAfterTheTeamChangedIsWritten) {
  openAs("admin");
  section<TeamDetailsSection>()->pickSport(TeamSport::volleyball);
  harness.settle();
  changeTeamElsewhere("six");
  platform::testing::click(sheet()->findChild<core::ui::ConfirmSheet*>()->confirmButton());
  harness.settle();
  EXPECT_EQ(seed.get("teams/t1").get("sport")->toString(), "volleyball");
}

// The team changes twice, once while the name stands typed in the sheet and once while the delete
// call is under way.
TEST_F(TeamSettingsRenderTest, ATypedDeleteConfirmationOutlastsRendersAndTheCall) {
  openAs("admin");
  platform::testing::click(section<DangerZoneSection>()->deleteButton());
  harness.settle();
  QPointer<core::ui::ConfirmSheet> confirm = sheet()->findChild<core::ui::ConfirmSheet*>();
  confirm->typingField()->setText("Rovers");
  changeTeamElsewhere("six");
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm->typingField()->text(), "Rovers");
  // Holding the call keeps the deletion pending, which opens the gap for the second change.
  harness.holdCalls("deleteTeam");
  platform::testing::click(confirm->confirmButton());
  harness.settle();
  // One click must have made exactly one call before the team changes again.
  ASSERT_EQ(harness.heldCalls("deleteTeam"), 1);
  changeTeamElsewhere("four");
  // Only now can the deletion finish, and the page must still go to the teams list after the
  // renders in between.
  harness.releaseCalls("deleteTeam");
  EXPECT_EQ(location(), "/teams");
  EXPECT_FALSE(seed.get("teams/t1").exists());
}

class TeamSettingsHubTest : public TeamSettingsTest {
 protected:
  // Builds its own embedded gate on each call, so a second call reads the members as they are by
  // then. The text is empty when there is no body or no header.
  QString eyebrow() {
    TeamSettingsGate embedded("t1", true);
    // Setting a parent hides a widget, so show() has to come after it. The gate is a local and is
    // destroyed on return, which also takes it out of the root's children.
    embedded.setParent(&harness.root());
    embedded.show();
    embedded.rebuildNow();
    harness.settle();
    auto* body = embedded.findChild<TeamSettingsBody*>();
    return body && body->eyebrow() ? body->eyebrow()->shownText() : QString();
  }
};

// The captain has a roster entry and no manager role, so counts once, as a player. The header
// shows in capitals what hub() puts together in mixed case.
TEST_F(TeamSettingsHubTest, TheHeaderCountsPlayersAndManagers) {
  seed.member("t1", uid, "captain");
  seed.rosterEntry("t1", "s1", uid);
  EXPECT_EQ(eyebrow(), "ROVERS · FALL 2026 · 1 PLAYER · 0 MANAGERS");
  // Listed among the players on the roster page too, until marked as only
  // managing.
  seed.member("t1", "c1", "coach");
  // The coach has no roster entry marked managerOnly, so 2 members less 0 gives 2 players. The
  // role also makes the coach the 1 manager, so one person stands in both figures.
  EXPECT_EQ(eyebrow(), "ROVERS · FALL 2026 · 2 PLAYERS · 1 MANAGER");
}

}  // namespace
}  // namespace qv::teams
