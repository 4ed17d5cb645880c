// Founding a league on a test router: the introduction, the form, the
// callable through the access rules and the league page it opens.
#include "features/leagues/views/create/create_league_screen.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "backend/leagues/leagues_server.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/views/create/demo_sport_picker_sheet.h"
#include "features/leagues/views/league_identity_picker.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "features/teams/views/common/sport_picker.h"
#include "platform/testing/input/real_input.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;
using teams::TeamSport;
using teams::testing::labelledRoute;

// Each test starts signed in on the real create page, the one route here built by its own page
// builder. "/teams" and "/organizations/:orgId" are labelled placeholders, so a test can tell
// where the page went from location() without building a league's home.
class CreateLeagueScreenTest : public teams::testing::TeamsScreenTest {
 protected:
  CreateLeagueScreenTest() : TeamsScreenTest({&backend::leagues::installLeaguesServer}) {
    uid = signInWithTeams("ada");
    startRouter({labelledRoute("/teams", "teams"),
                 {.path = "/organizations/create", .name = "create-organization", .builder = createLeaguePage()},
                 labelledRoute("/organizations/:orgId", "league")});
    go("/organizations/create");
  }
  // Looked up again on each call, and null when the page is not the one shown, so a test that
  // expects to have left it checks location() instead.
  CreateLeagueScreen* screen() const { return shown<CreateLeagueScreen>(); }
  // The button counts as enabled when it holds an action, so this follows the page's own decision
  // about whether the form can be sent.
  bool createEnabled() const { return screen()->sheet()->submitButton()->hasAction(); }
  // Clears first because key clicks add to what the field already holds. The text goes in key by
  // key, as a person would enter it.
  void type(const QString& text) {
    screen()->nameField()->lineEdit()->clear();
    QTest::keyClicks(screen()->nameField()->lineEdit(), text);
  }
  // Starts from the introduction, since it presses Continue itself. The settle lets the form step
  // come up before anything is typed into it.
  void fillForm(const QString& name, TeamSport sport) {
    platform::testing::click(screen()->continueButton());
    harness.settle();
    type(name);
    platform::testing::click(screen()->sportPicker()->pill(sport));
  }
  // Reads the stored documents and not the screen, so the tests check what was really saved. It
  // also shows that nothing was saved when the collection is empty.
  docdb::QuerySnapshot leagues() { return harness.await(harness.trusted().collection("organizations").get()); }

  QString uid;
};

// The name goes in with two blanks in front and one behind, and both the preview and the stored
// document must hold it without them. The count of one document is what proves that the second
// press started no second creation.
TEST_F(CreateLeagueScreenTest, ADoubleClickFoundsOneLeagueWithTheTrimmedNameAndOpensIt) {
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(screen()->step(), 0);
  fillForm("  Lakeshore Rec ", TeamSport::hockey);
  EXPECT_EQ(screen()->identityPicker()->shownName(), "Lakeshore Rec");
  core::ui::PavButton* submit = screen()->sheet()->submitButton();
  // A person's double click: the second press lands while the first runs.
  platform::testing::doubleClick(submit);
  harness.settle();

  ASSERT_EQ(leagues().docs().size(), 1u);
  const docdb::DocumentSnapshot league = leagues().docs().front();
  EXPECT_EQ(location(), "/organizations/" + league.id());
  EXPECT_EQ(league.data().at("name").toString(), "Lakeshore Rec");
  EXPECT_EQ(league.data().at("sport").toString(), "hockey");
  EXPECT_EQ(league.data().at("colorHex").toString(), "#1F5FA8") << "the untouched colour";
  EXPECT_FALSE(router->canPop()) << "the form is not left behind the league";
}

TEST_F(CreateLeagueScreenTest, TheIntroductionFollowsTheWindowAcrossTheWideBreakpoint) {
  // Searches the widgets anew on each call, because the introduction may be rebuilt when the
  // window crosses the breakpoint and a kept pointer would then dangle. It gives 0.0 when no
  // visible headline matches, which fails against both 30 and 40.
  const auto headlineSize = [this] {
    for (const QWidget* child : screen()->findChildren<QWidget*>()) {
      const auto* text = dynamic_cast<const core::ui::ThemedText*>(child);
      if (text && text->isVisibleTo(screen()) && text->text() == "Run a whole league from one place.")
        return text->style().size;
    }
    return 0.0;
  };
  EXPECT_EQ(headlineSize(), 30.0);
  harness.root().resize(1200, 800);
  harness.settle();
  EXPECT_EQ(headlineSize(), 40.0);
  // Going back to 600 checks that the narrow form returns, not just that the wide one appears
  // once.
  harness.root().resize(600, 800);
  harness.settle();
  EXPECT_EQ(headlineSize(), 30.0);
  // Standings and divisions are here: the introduction promises nothing to come.
  for (const QWidget* child : screen()->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const core::ui::ThemedText*>(child);
    if (!text) continue;
    EXPECT_FALSE(text->text().contains("Coming soon")) << text->text().toStdString();
    EXPECT_FALSE(text->text().contains("as that ships")) << text->text().toStdString();
  }
}

// Three blanks trim to nothing, so a chosen sport alone must not enable the button, and the
// preview falls back to "New league".
TEST_F(CreateLeagueScreenTest, CreateWaitsForANameOfMoreThanBlanksAndASport) {
  platform::testing::click(screen()->continueButton());
  harness.settle();
  type("   ");
  EXPECT_EQ(screen()->identityPicker()->shownName(), "New league");
  platform::testing::click(screen()->sportPicker()->pill(TeamSport::soccer));
  EXPECT_FALSE(createEnabled());
  type("Metro");
  EXPECT_TRUE(createEnabled());
  // Pressing the chosen sport a second time must not clear it, or the button would lose its action
  // here.
  platform::testing::click(screen()->sportPicker()->pill(TeamSport::soccer));
  EXPECT_TRUE(createEnabled());

  type(QString(51, QLatin1Char('x')));
  EXPECT_EQ(screen()->nameField()->text().size(), 50) << "the 51st character is not taken";
}

// Closing the sheet on the form goes back to the introduction and not off the page, and the name
// and sport are still there when Continue is pressed again.
TEST_F(CreateLeagueScreenTest, StepsKeepTheFormAndTheChosenColourIsSent) {
  fillForm("Metro", TeamSport::soccer);
  // The last swatch is taken so that the choice differs from the first one, which must then lose
  // its ring. The stored colour is compared with this swatch's own value.
  LeagueColorSwatch* last = screen()->identityPicker()->swatches().back();
  platform::testing::click(last);
  EXPECT_TRUE(last->ringed());
  EXPECT_FALSE(screen()->identityPicker()->swatches().front()->ringed());
  screen()->sheet()->close();
  harness.settle();
  EXPECT_EQ(screen()->step(), 0);
  platform::testing::click(screen()->continueButton());
  harness.settle();
  EXPECT_EQ(screen()->nameField()->text(), "Metro");
  EXPECT_EQ(screen()->sportPicker()->value(), TeamSport::soccer);
  platform::testing::click(screen()->sheet()->submitButton());
  harness.settle();
  ASSERT_EQ(leagues().docs().size(), 1u);
  EXPECT_EQ(leagues().docs().front().data().at("colorHex").toString(), last->colorHex());
}

TEST_F(CreateLeagueScreenTest, ARefusalIsShownAndTheFormStays) {
  fillForm("Metro", TeamSport::soccer);
  // Signing out after the form is filled makes the creation fail at the server while the form
  // itself is still valid. The button must regain its action and its label, so the person can try
  // again.
  harness.signOut();
  platform::testing::click(screen()->sheet()->submitButton());
  harness.settle();
  EXPECT_EQ(location(), "/organizations/create");
  EXPECT_FALSE(snackbar().isEmpty());
  EXPECT_TRUE(createEnabled());
  EXPECT_EQ(screen()->sheet()->submitButton()->label(), "Create league");
}

TEST_F(CreateLeagueScreenTest, StartingTheDemoUntouchedSetsUpHockeyAndOpensIt) {
  platform::testing::click(screen()->tryDemoButton());
  harness.settle();
  core::ui::SheetHost* host = core::ui::SheetHost::topmost(&harness.root());
  auto* picker = host ? host->findChild<DemoSportPickerSheet*>() : nullptr;
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->sport(), TeamSport::hockey);

  // Holding the call keeps the demo in progress, so the label and the blocked buttons can be
  // checked before the league exists.
  harness.holdCalls("createDemoLeague");
  platform::testing::click(picker->startButton());
  harness.settle();
  EXPECT_EQ(screen()->tryDemoButton()->label(), "Setting up…");
  EXPECT_FALSE(screen()->tryDemoButton()->hasAction());
  platform::testing::click(screen()->continueButton());
  EXPECT_EQ(screen()->step(), 0) << "Continue does nothing while the demo is set up";
  harness.releaseCalls("createDemoLeague");

  ASSERT_EQ(leagues().docs().size(), 1u);
  const docdb::DocumentSnapshot league = leagues().docs().front();
  EXPECT_EQ(league.data().at("sport").toString(), "hockey");
  EXPECT_TRUE(league.data().at("demo").toBool());
  EXPECT_EQ(location(), "/organizations/" + league.id());
  EXPECT_FALSE(router->canPop());
}

// Cancelling must leave no document and put the button back to its first label. The second half
// shows that the sport sent is the one pressed, since lacrosse is not the default.
TEST_F(CreateLeagueScreenTest, ACancelledPickerStartsNothingAndAnotherSportIsSent) {
  platform::testing::click(screen()->tryDemoButton());
  harness.settle();
  auto* picker = core::ui::SheetHost::topmost(&harness.root())->findChild<DemoSportPickerSheet*>();
  ASSERT_NE(picker, nullptr);
  platform::testing::click(picker->cancelButton());
  harness.settle();
  EXPECT_TRUE(leagues().docs().empty());
  EXPECT_EQ(screen()->tryDemoButton()->label(), "Try a demo");

  platform::testing::click(screen()->tryDemoButton());
  harness.settle();
  // The first sheet was closed by Cancel, so its picker must not be used again; the new sheet has
  // its own.
  picker = core::ui::SheetHost::topmost(&harness.root())->findChild<DemoSportPickerSheet*>();
  platform::testing::click(picker->picker()->pill(TeamSport::lacrosse));
  platform::testing::click(picker->startButton());
  harness.settle();
  ASSERT_EQ(leagues().docs().size(), 1u);
  EXPECT_EQ(leagues().docs().front().data().at("sport").toString(), "lacrosse");
}

}  // namespace
}  // namespace qv::leagues
