// The member's own team profile over the database and the backend: what it
// loads, its clean, dirty and saved states, values arriving after an edit,
// and what a save writes.
#include "features/teams/views/team_profile/team_profile_editor.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_switch.h"
#include "core/ui/controls/pav_switch_row.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "features/teams/views/onboarding/position_chooser.h"
#include "features/teams/views/roster/roster_row_preview.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;
using testing::labelledRoute;

// Signs in one member who is a plain player of soccer team "t1", with "s1" as its running season
// and no roster entry yet. A test that needs another starting point seeds over these documents
// before it calls open(), as the coach and no-season tests do.
class TeamProfileTest : public testing::TeamsScreenTest {
 protected:
  TeamProfileTest() {
    uid = harness.signIn("ada");
    seed.user(
        uid,
        {{"displayName", "Ada L"}, {"teamIds", docdb::Array{"t1"}}, {"heightInches", 70}, {"phoneNumber", "555-0100"}});
    seed.team("t1", {{"name", "Rovers"}, {"currentSeasonId", "s1"}, {"sport", "soccer"}});
    seed.season("t1", "s1", 1, "Fall 2026");
    // This name differs from the user document's "Ada L", so the text in the name field tells
    // which of the two documents filled it.
    seed.member("t1", uid, "player", {{"displayName", "Ada from members"}});
    startRouter({{.path = "/teams/:teamId/settings/profile", .name = "team-profile", .builder = teamProfilePage()},
                 labelledRoute("/teams/:teamId/roster", "roster")});
  }
  // The roster is put underneath first and the profile pushed on top, so closing the page has a
  // place to return to. The save test relies on this when it expects the location
  // "/teams/t1/roster".
  void open() {
    go("/teams/t1/roster");
    push("/teams/t1/settings/profile");
  }
  TeamProfileEditor* editor() const { return shown<TeamProfileEditor>(); }
  // A save button that is off is one without an action, so the action is what gets tested.
  bool saveEnabled() const { return editor()->saveButton()->hasAction(); }
  // Reads the stored entry afresh on each call. Settle the harness after a save before calling it,
  // or the write may not have landed yet.
  docdb::Map entry() { return seed.get("teams/t1/seasons/s1/rosterEntries/" + uid).data(); }

  QString uid;
};

TEST_F(TeamProfileTest, OpensCleanWithTheMembersNameAndCannotSaveWithoutAnEdit) {
  open();
  EXPECT_EQ(editor()->nameField()->text(), "Ada from members") << "no roster entry yet";
  // The stored 70 inches are 5 × 12 + 10, shown as 5'10".
  EXPECT_EQ(editor()->heightField()->text(), "5'10\"");
  EXPECT_EQ(editor()->phoneField()->text(), "555-0100");
  EXPECT_FALSE(editor()->isDirty());
  EXPECT_FALSE(saveEnabled());
  EXPECT_FALSE(editor()->managerOnlyBox()->isVisibleTo(editor())) << "a player is no manager";
}

TEST_F(TeamProfileTest, AnEditMakesItDirtyAndASaveWritesAnyForNoPositionThenCloses) {
  // The entry has a name and a number but no position, which is what lets the save below show
  // "Any" being written for a position never chosen.
  seed.rosterEntry("t1", "s1", uid, {{"displayName", "Ada R"}, {"jerseyNumber", 7}});
  open();
  EXPECT_EQ(editor()->nameField()->text(), "Ada R");
  EXPECT_EQ(editor()->numberField()->text(), "7");
  editor()->numberField()->setText("11");
  EXPECT_TRUE(editor()->isDirty());
  ASSERT_TRUE(saveEnabled());
  // Checked before the save, while the stored number is still 7, so the 11 can only have come from
  // the field.
  EXPECT_EQ(editor()->preview()->values().number, "11") << "the preview follows typing";
  platform::testing::click(editor()->saveButton());
  harness.settle();
  EXPECT_EQ(entry().at("jerseyNumber").toInteger(), 11);
  EXPECT_EQ(entry().at("position").toString(), "Any");
  EXPECT_EQ(snackbar(), "Profile saved");
  EXPECT_EQ(location(), "/teams/t1/roster") << "the standalone page closes";
}

TEST_F(TeamProfileTest, TheEmbeddedEditorStaysAndSaysItWasSaved) {
  // Built directly instead of through the router, so the test itself has to parent it, show it and
  // run the first render. It lives on the stack and is destroyed before the harness root, and a
  // QObject takes itself off its parent when it is destroyed, so it isn't deleted twice.
  TeamProfileEditor embedded("t1", true);
  embedded.setParent(&harness.root());
  embedded.show();
  embedded.rebuildNow();
  harness.settle();
  EXPECT_EQ(embedded.statusEyebrow()->text(), "ROVERS · HOW TEAMMATES SEE YOU");
  embedded.weightField()->setText("180");
  EXPECT_EQ(embedded.statusEyebrow()->text(), "ROVERS · UNSAVED CHANGES");
  platform::testing::click(embedded.saveButton());
  harness.settle();
  // A save turns saved on and dirty off together, and with nothing left to write the button loses
  // its action again.
  EXPECT_TRUE(embedded.isSaved());
  EXPECT_FALSE(embedded.isDirty());
  EXPECT_FALSE(embedded.saveButton()->hasAction());
  EXPECT_EQ(embedded.statusEyebrow()->text(), "ROVERS · EDITED JUST NOW");
  // Weight is one of the person's facts shared by all teams, so it is looked up in the user
  // document and not in the roster entry.
  EXPECT_EQ(seed.get("users/" + uid).get("weightLbs")->toInteger(), 180);
}

TEST_F(TeamProfileTest, ValuesArrivingLaterLeaveWhatTheMemberTyped) {
  // The user document arrives after the editor shows and after an edit.
  seed.user(uid, {{"teamIds", docdb::Array{"t1"}}});
  open();
  editor()->phoneField()->setText("555-0199");
  // Plays the late arrival: the stored phone 555-0100 comes in against the typed 555-0199. The
  // edited field must keep its text, and the arrival must not reset the dirty state.
  seed.user(
      uid,
      {{"displayName", "Ada L"}, {"teamIds", docdb::Array{"t1"}}, {"phoneNumber", "555-0100"}, {"weightLbs", 150}});
  harness.settle();
  EXPECT_EQ(editor()->phoneField()->text(), "555-0199");
  EXPECT_TRUE(editor()->isDirty());
}

TEST_F(TeamProfileTest, ManagerOnlyKeepsThePhoneAndLeavesPositionAndNumberAsStored) {
  // Seeding the same member again as a coach is what makes the "Manager only" box appear; the
  // fixture's player doesn't get it.
  seed.member("t1", uid, "coach", {{"displayName", "Ada"}});
  seed.rosterEntry("t1", "s1", uid, {{"position", "Defender"}, {"jerseyNumber", 4}});
  open();
  ASSERT_TRUE(editor()->managerOnlyBox()->isVisibleTo(editor()));
  EXPECT_EQ(editor()->positionChooser()->pills()[2]->isSelected(), true) << "Defender";
  platform::testing::click(editor()->managerOnlyRow()->toggle());
  harness.settle();
  ASSERT_TRUE(editor()->isDirty());
  EXPECT_FALSE(editor()->heightField()->isVisibleTo(editor()));
  EXPECT_FALSE(editor()->numberField()->isVisibleTo(editor()));
  EXPECT_TRUE(editor()->phoneField()->isVisibleTo(editor()));
  platform::testing::click(editor()->saveButton());
  harness.settle();
  EXPECT_TRUE(entry().at("managerOnly").toBool());
  // The switch hides the number field, yet the stored "Defender" and 4 must survive the save, so
  // that hidden values are neither blanked nor replaced by "Any".
  EXPECT_EQ(entry().at("position").toString(), "Defender");
  EXPECT_EQ(entry().at("jerseyNumber").toInteger(), 4);
}

TEST_F(TeamProfileTest, WithoutASeasonOnlyThePersonsFactsAreSaved) {
  // Seeds the team without a currentSeasonId. The season document "s1" from the fixture is still
  // there, so it is the team's missing pointer that counts as having no season.
  seed.team("t1", {{"name", "Rovers"}, {"sport", "soccer"}});
  open();
  EXPECT_TRUE(editor()->noSeasonText()->isVisibleTo(editor()));
  EXPECT_FALSE(editor()->nameField()->isVisibleTo(editor()));
  editor()->weightField()->lineEdit()->clear();
  // Sent as key presses to the inner line edit so that the field's own input rules apply: the
  // minus is dropped and 160 remains.
  QTest::keyClicks(editor()->weightField()->lineEdit(), "-160");
  EXPECT_EQ(editor()->weightField()->text(), "160") << "the weight takes digits only";
  platform::testing::click(editor()->saveButton());
  harness.settle();
  EXPECT_EQ(seed.get("users/" + uid).get("weightLbs")->toInteger(), 160);
  EXPECT_FALSE(seed.get("teams/t1/seasons/s1/rosterEntries/" + uid).exists());
}

}  // namespace
}  // namespace qv::teams
