// The jersey designer on its route: set-up and edit modes, the write of the
// team's jersey under the access rules, and a typed-in address.
#include "features/teams/views/jersey/jersey_designer.h"

#include <gtest/gtest.h>

#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "features/teams/views/jersey/color_swatch_picker.h"
#include "features/teams/views/jersey/jersey_designer_page.h"
#include "features/teams/views/jersey/jersey_pattern_picker.h"
#include "features/teams/views/jersey/jersey_view.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;
using testing::labelledRoute;

// Each test starts signed in as captain of the hockey team t1. The settings and onboarding
// destinations are labelled routes, so the tests check where the designer leads by location alone.
class JerseyDesignerTest : public testing::TeamsScreenTest {
 protected:
  JerseyDesignerTest() {
    uid = signInWithTeams("ada", {"t1"});
    seed.team("t1", {{"sport", "hockey"}});
    seed.member("t1", uid, "captain");
    startRouter({labelledRoute("/teams/:teamId/settings/team", "team-settings"),
                 labelledRoute("/teams/:teamId/onboarding", "team-onboarding"),
                 {.path = "/teams/:teamId/jersey",
                  .name = "jersey-designer",
                  .builder = jerseyDesignerPage(),
                  .redirect = jerseyDesignerRedirect()}});
  }
  JerseyDesigner* designer() const { return shown<JerseyDesigner>(); }
  // Reads the team document back from the store. The jersey field is dereferenced unchecked, so
  // call this only after a save that went through.
  docdb::Map storedJersey() { return seed.get("teams/t1").get("jersey")->toMap(); }
  void submit() {
    platform::testing::click(designer()->sheet()->submitButton());
    // Lets the write and the navigation after it finish before the test looks at the result.
    harness.settle();
  }

  QString uid;
};

TEST_F(JerseyDesignerTest, SetUpStartsFromTheSportAndContinuesToTheProfile) {
  go("/teams/t1/jersey", JerseyDesignerArgs{.sport = TeamSport::hockey, .setUp = true});
  ASSERT_NE(designer(), nullptr);
  // No jersey is passed, so the pattern is the sport's default.
  EXPECT_EQ(designer()->design().pattern, JerseyPattern::horizontal);
  EXPECT_EQ(designer()->silhouette(), JerseySilhouette::hockey);
  EXPECT_EQ(designer()->sheet()->submitButton()->label(), "Continue");
  EXPECT_EQ(designer()->sheet()->submitButton()->objectName(), "jersey_designer_continue_button");
  EXPECT_EQ(designer()->preview()->look().number, "23");

  // Swatches of this name exist in the shirt and accent pickers of both layouts, and findChild()
  // returns one of them. The shirtHex expected below shows that it is a shirt swatch.
  designer()->findChild<ColorSwatch*>("color_swatch_1B2A4A")->activate();
  // The picks by index tie the test to the order of the lists: accent swatch 5 is "#E0233D",
  // pattern tile 6 is slant and number colour 2 is white, as the stored map confirms.
  designer()->accentPicker()->swatches()[5]->activate();
  designer()->patternPicker()->tiles()[6]->activate();
  designer()->numberColorPills()[2]->activate();
  designer()->numberField()->setText("7");
  EXPECT_EQ(designer()->preview()->look().number, "7");
  EXPECT_EQ(designer()->preview()->look().pattern, JerseyPattern::slant);
  EXPECT_TRUE(designer()->numberColorPills()[2]->isSelected());

  submit();
  EXPECT_EQ(location(), "/teams/t1/onboarding");
  // The map is compared whole, which also proves that the sample number "7" is not written.
  EXPECT_EQ(
      storedJersey(),
      (docdb::Map{{"pattern", "slant"}, {"shirtHex", "#1B2A4A"}, {"accentHex", "#E0233D"}, {"numberColor", "white"}}));
}

TEST_F(JerseyDesignerTest, EditingSelectsTheStoredColoursAndSavesBack) {
  // Opening the settings first and then pushing the designer gives the save a page to pop back to.
  go("/teams/t1/settings/team");
  // Lower case on purpose: the palette lists these colours in upper case, so the selection below
  // works only if letter case is ignored.
  const JerseyDesign stored{.pattern = JerseyPattern::cuffs, .shirtHex = "#1b2a4a", .accentHex = "#c08a1e"};
  push("/teams/t1/jersey", JerseyDesignerArgs{.sport = TeamSport::basketball, .jersey = stored});
  ASSERT_NE(designer(), nullptr);
  EXPECT_EQ(designer()->sheet()->submitButton()->label(), "Save");
  EXPECT_EQ(designer()->silhouette(), JerseySilhouette::tank);
  ASSERT_NE(designer()->shirtPicker()->selected(), nullptr);
  EXPECT_EQ(designer()->shirtPicker()->selected()->hex(), "#1B2A4A");
  EXPECT_EQ(designer()->accentPicker()->selected()->hex(), "#C08A1E");

  submit();
  EXPECT_EQ(location(), "/teams/t1/settings/team");
  EXPECT_EQ(storedJersey().at("pattern"), docdb::Value("cuffs"));
  // No swatch was tapped, so the colour goes back exactly as it was stored, not in the palette's
  // spelling.
  EXPECT_EQ(storedJersey().at("shirtHex"), docdb::Value("#1b2a4a"));
}

TEST_F(JerseyDesignerTest, ARefusedSaveIsReportedAndTheDesignerStaysReady) {
  // Replaces the captain membership from the fixture; a player may not write the jersey, so the
  // save fails.
  seed.member("t1", uid, "player");
  go("/teams/t1/jersey", JerseyDesignerArgs{.sport = TeamSport::hockey, .setUp = true});
  submit();
  EXPECT_EQ(location(), "/teams/t1/jersey");
  EXPECT_EQ(snackbar(), JerseyDesigner::kSaveFailed);
  // The page has to be usable again after the failure: no longer saving, with its label and action
  // in place.
  EXPECT_FALSE(designer()->isSaving());
  EXPECT_EQ(designer()->sheet()->submitButton()->label(), "Continue");
  EXPECT_TRUE(designer()->sheet()->submitButton()->hasAction());
}

TEST_F(JerseyDesignerTest, ATypedInAddressLandsOnTheTeamSettings) {
  // No arguments are handed along, so the redirect answers before a designer is built.
  go("/teams/t1/jersey");
  EXPECT_EQ(location(), "/teams/t1/settings/team");
}

TEST_F(JerseyDesignerTest, TheWideLayoutShowsTheSameChoice) {
  // Resized before the page opens, so the designer is laid out wide from the start.
  harness.root().resize(1200, 800);
  go("/teams/t1/jersey", JerseyDesignerArgs{.sport = TeamSport::football, .setUp = true});
  ASSERT_TRUE(designer()->sheet()->isWide());
  // A real click rather than activate(), so the tile must be one the wide layout actually shows.
  // The preview checked next belongs to that same set.
  platform::testing::click(designer()->patternPicker()->tiles()[8]);
  EXPECT_EQ(designer()->preview()->look().pattern, JerseyPattern::framed);
  EXPECT_EQ(designer()->preview()->look().silhouette, JerseySilhouette::pads);
  EXPECT_TRUE(designer()->preview()->isVisible());
}

}  // namespace
}  // namespace qv::teams
