// Creating a team end to end on a test router: name and sport, the
// callable, the jersey designer, the member's profile, the roster.
#include <gtest/gtest.h>

#include <QTest>

#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "features/teams/views/common/sport_picker.h"
#include "features/teams/views/create/create_team_screen.h"
#include "features/teams/views/jersey/jersey_designer.h"
#include "features/teams/views/jersey/jersey_designer_page.h"
#include "features/teams/views/onboarding/team_onboarding_screen.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;
using testing::labelledRoute;

// Signs in a user without teams and opens the create page. The create, jersey and onboarding
// routes use the real page builders, so the screens move on through the route names given here.
// The team list and the roster are only labelled pages that mark where a flow ends.
class CreateTeamFlowTest : public testing::TeamsScreenTest {
 protected:
  CreateTeamFlowTest() {
    uid = signInWithTeams("ada");
    startRouter({labelledRoute("/teams", "teams"),
                 {.path = "/teams/create", .name = "create-team", .builder = createTeamPage()},
                 {.path = "/teams/:teamId/jersey",
                  .name = "jersey-designer",
                  .builder = jerseyDesignerPage(),
                  .redirect = jerseyDesignerRedirect()},
                 {.path = "/teams/:teamId/onboarding", .name = "team-onboarding", .builder = teamOnboardingPage()},
                 labelledRoute("/teams/:teamId/roster", "roster")});
    go("/teams/create");
  }
  CreateTeamScreen* screen() const { return shown<CreateTeamScreen>(); }
  // The submit button counts as enabled when it has an action, so that is what is read here.
  bool continueEnabled() const { return screen()->sheet()->submitButton()->hasAction(); }
  // Replaces the text by key events, as a user would. An empty text sends no keys and just leaves
  // the field cleared.
  void type(core::ui::PavTextField* field, const QString& text) {
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
  }
  void tap(core::ui::Pressable* pressable) {
    platform::testing::click(pressable);
    harness.settle();
  }

  QString uid;
};

// Walks the whole flow, submitting the designer and the profile as they open, and then checks the
// stored documents. The name and season are typed with blanks around them to show that they are
// trimmed before they are stored.
TEST_F(CreateTeamFlowTest, ANewTeamGoesThroughTheDesignerAndTheProfileToTheRoster) {
  ASSERT_NE(screen(), nullptr);
  EXPECT_FALSE(continueEnabled());
  type(screen()->nameField(), "  Rovers FC ");
  // A name alone is not enough; the sport is still missing.
  EXPECT_FALSE(continueEnabled());
  platform::testing::click(screen()->sportPicker()->pill(TeamSport::soccer));
  EXPECT_TRUE(screen()->sportPicker()->pill(TeamSport::soccer)->isSelected());
  EXPECT_TRUE(continueEnabled());
  type(screen()->seasonField(), " Fall 2026 ");
  tap(screen()->sheet()->submitButton());

  ASSERT_TRUE(location().endsWith("/jersey")) << location().toStdString();
  // The id is not known before the team is created, so it is taken from the route and used for the
  // paths below.
  const QString teamId = router->pathParameters().value("teamId");
  // The pattern the designer opens with. It is submitted unchanged, so the same one must be found
  // in the team's document below.
  EXPECT_EQ(shown<JerseyDesigner>()->design().pattern, JerseyPattern::diagonal);
  tap(shown<JerseyDesigner>()->sheet()->submitButton());

  ASSERT_EQ(location(), "/teams/" + teamId + "/onboarding");
  auto* onboarding = shown<TeamOnboardingScreen>();
  harness.settle();
  // The profile's name field is already filled for the signed-in user, so the form can be
  // submitted without typing.
  EXPECT_EQ(onboarding->nameField()->text(), "ada");
  tap(onboarding->sheet()->submitButton());
  EXPECT_EQ(location(), "/teams/" + teamId + "/roster");

  const docdb::DocumentSnapshot team = seed.get("teams/" + teamId);
  EXPECT_EQ(team.get("name")->toString(), "Rovers FC");
  EXPECT_EQ(team.get("jersey")->toMap().at("pattern"), docdb::Value("diagonal"));
  EXPECT_EQ(seed.get("teams/" + teamId + "/members/" + uid).get("role")->toString(), "admin");
  // Compares the whole array, so the new team must be there once and be the only one.
  EXPECT_EQ(seed.get("users/" + uid).get("teamIds")->toArray(), docdb::Array{teamId});
  const QString seasonId = team.get("currentSeasonId")->toString();
  EXPECT_EQ(seed.get("teams/" + teamId + "/seasons/" + seasonId).get("name")->toString(), "Fall 2026");
  const docdb::Map entry = seed.get("teams/" + teamId + "/seasons/" + seasonId + "/rosterEntries/" + uid).data();
  // No position was chosen on the way, so the roster entry holds "Any".
  EXPECT_EQ(entry.at("position"), docdb::Value("Any"));
  EXPECT_EQ(entry.at("displayName"), docdb::Value("ada"));
  // Compares the whole list, so a second or repeated event would fail the test as well.
  EXPECT_EQ(analyticsEvents(), QStringList{"create_team sport=soccer"});
}

// The sport is chosen first, so that only the name decides: three blanks trim to nothing, "Ice"
// enables the button, and clearing the field disables it again.
TEST_F(CreateTeamFlowTest, ContinueWaitsForANameOfMoreThanBlanksAndASport) {
  platform::testing::click(screen()->sportPicker()->pill(TeamSport::hockey));
  type(screen()->nameField(), "   ");
  EXPECT_FALSE(continueEnabled());
  type(screen()->nameField(), "Ice");
  EXPECT_TRUE(continueEnabled());
  type(screen()->nameField(), "");
  EXPECT_FALSE(continueEnabled());
}

// Signing out while the form is open makes the creation fail at submit. The screen must stay, show
// a message and keep what was entered.
TEST_F(CreateTeamFlowTest, AFailedCreationIsShownAndTheFormStays) {
  harness.signOut();
  platform::testing::click(screen()->sportPicker()->pill(TeamSport::hockey));
  type(screen()->nameField(), "Ice");
  tap(screen()->sheet()->submitButton());
  EXPECT_EQ(location(), "/teams/create");
  EXPECT_FALSE(snackbar().isEmpty());
  EXPECT_EQ(screen()->nameField()->text(), "Ice");
  // An enabled button means that loading has ended and that both the name and the sport are still
  // set.
  EXPECT_TRUE(continueEnabled());
}

// The page was opened with nothing below it to pop, so closing falls back to the team list's
// route.
TEST_F(CreateTeamFlowTest, ClosingWithNothingBehindGoesToMyTeams) {
  screen()->sheet()->close();
  harness.settle();
  EXPECT_EQ(location(), "/teams");
}

}  // namespace
}  // namespace qv::teams
