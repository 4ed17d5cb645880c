// The member's profile set-up on its route: the start values, the sections
// each sport and role shows, the height field, and what a save writes.
#include "features/teams/views/onboarding/team_onboarding_screen.h"

#include <gtest/gtest.h>

#include <QTest>

#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_switch.h"
#include "core/ui/controls/pav_switch_row.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/pav_form_sheet.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "features/teams/views/onboarding/player_attribute.h"
#include "features/teams/views/onboarding/position_chooser.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;
using testing::labelledRoute;

// Seeds one member with a complete user document and a season, and registers the onboarding page
// next to a plain labelled roster route, so a test can tell from the location that the flow has
// ended. The tests vary the sport, the role and the running season through open.
class TeamOnboardingTest : public testing::TeamsScreenTest {
 protected:
  TeamOnboardingTest() {
    uid = signInWithTeams("ada", {"t1"});
    seed.user(uid, {{"displayName", "Ada Lovelace"},
                    {"teamIds", docdb::Array{"t1"}},
                    {"phoneNumber", "555-0100"},
                    {"heightInches", 65}});
    seed.season("t1", "s1", 1);
    startRouter({{.path = "/teams/:teamId/onboarding", .name = "team-onboarding", .builder = teamOnboardingPage()},
                 labelledRoute("/teams/:teamId/roster", "roster")});
  }
  // Seeds the team and the membership before going to the page, so the screen starts from them.
  // The season document exists either way; leaving out currentSeasonId is what makes the team have
  // no running season.
  void open(const char* sport, const char* role, bool season = true) {
    docdb::Map team{{"sport", sport}};
    if (season) team.insert_or_assign("currentSeasonId", "s1");
    seed.team("t1", std::move(team));
    seed.member("t1", uid, role);
    go("/teams/t1/onboarding");
  }
  // Looked up anew on each call, because open and save change the page and a kept pointer could
  // dangle.
  TeamOnboardingScreen* screen() const { return shown<TeamOnboardingScreen>(); }
  // Clicks the real submit button. The save is a spawned coroutine that navigates after its await,
  // so the test has to settle before it checks the location or the documents.
  void save() {
    platform::testing::click(screen()->sheet()->submitButton());
    harness.settle();
  }
  docdb::Map entry() { return seed.get("teams/t1/seasons/s1/rosterEntries/" + uid).data(); }
  docdb::Map user() { return seed.get("users/" + uid).data(); }

  QString uid;
};

TEST_F(TeamOnboardingTest, APlayersFormStartsFromTheirDocumentAndSavesAnyPosition) {
  open("soccer", "player");
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(screen()->nameField()->text(), "Ada Lovelace");
  // 65 inches are 5 feet (60 inches) and 5 more.
  EXPECT_EQ(screen()->heightField()->text(), "5'5\"");
  EXPECT_EQ(screen()->phoneField()->text(), "555-0100");
  EXPECT_FALSE(screen()->managerOnlyRow()->isVisibleTo(screen()));
  ASSERT_NE(screen()->positionChooser(), nullptr);
  ASSERT_NE(screen()->attributeChooser(), nullptr);
  EXPECT_EQ(screen()->attributeChooser()->caption()->text(), "PREFERRED FOOT");

  // Empties the fields on purpose: the checks below show that a blank name, phone or height leaves
  // the stored values standing.
  screen()->nameField()->setText("  ");
  screen()->phoneField()->setText("");
  screen()->heightField()->lineEdit()->clear();
  platform::testing::click(screen()->attributeChooser()->pill(accounts::Handedness::right));
  save();

  EXPECT_EQ(location(), "/teams/t1/roster");
  const docdb::Map roster = entry();
  // No pill was clicked, so "Anywhere" is still selected and is written as "Any".
  EXPECT_EQ(roster.at("position"), docdb::Value("Any"));
  EXPECT_EQ(roster.at("displayName"), docdb::Value("Ada Lovelace"));
  EXPECT_EQ(roster.at("managerOnly"), docdb::Value(false));
  // A player's save doesn't touch "active"; the manager's test below expects it to be written.
  EXPECT_EQ(roster.find("active"), roster.end());
  const docdb::Map person = user();
  EXPECT_EQ(person.at("phoneNumber"), docdb::Value("555-0100"));
  EXPECT_EQ(person.at("heightInches"), docdb::Value(65));
  EXPECT_EQ(person.at("handedness"), docdb::Value("right"));
}

TEST_F(TeamOnboardingTest, TheHeightAndWeightFieldsShapeWhatIsTyped) {
  open("soccer", "player");
  auto* height = screen()->heightField()->lineEdit();
  height->clear();
  QStringList shown;
  // One key at a time, to see each step: the first digit is the feet and gets its mark at once,
  // and the digits after it are the inches.
  for (const char* key : {"5", "1", "1"}) {
    QTest::keyClicks(height, key);
    shown << height->text();
  }
  EXPECT_EQ(shown, (QStringList{"5'", "5'1\"", "5'11\""}));
  height->clear();
  // 12 inches would be another foot, so the last digit is refused and 5'1" stays.
  QTest::keyClicks(height, "512");
  EXPECT_EQ(height->text(), "5'1\"");
  height->clear();
  QTest::keyClicks(height, "6");
  // One backspace takes the digit together with the foot mark. Removing the mark alone would let
  // the formatter put it straight back.
  QTest::keyClick(height, Qt::Key_Backspace);
  EXPECT_EQ(height->text(), "");
  QTest::keyClicks(height, "60");
  auto* weight = screen()->weightField()->lineEdit();
  // The sign, the point and the letter are dropped and the digits 1, 2 and 5 remain, which also
  // fills the field's limit of three.
  QTest::keyClicks(weight, "-1.2e5");
  EXPECT_EQ(weight->text(), "125") << "the weight takes digits only";
  save();
  // "60" was typed as 6 feet 0 inches, so 72 inches are stored.
  EXPECT_EQ(user().at("heightInches"), docdb::Value(72));
  EXPECT_EQ(user().at("weightLbs"), docdb::Value(125));
}

TEST_F(TeamOnboardingTest, AManagerOnlyManagerWritesTheWholeEntry) {
  // The entry is there before the page opens, so the form has to start from its position and
  // number.
  seed.rosterEntry("t1", "s1", uid, {{"position", "Defender"}, {"jerseyNumber", 1}});
  open("soccer", "coach");
  ASSERT_TRUE(screen()->managerOnlyRow()->isVisibleTo(screen()));
  EXPECT_EQ(screen()->jerseyField()->text(), "1");
  EXPECT_TRUE(screen()->positionChooser()->pills()[2]->isSelected());  // Anywhere, Goalkeeper, Defender
  // Turning the switch on hides the playing fields, though the jersey field was filled with 1.
  platform::testing::click(screen()->managerOnlyRow()->toggle());
  harness.settle();
  EXPECT_FALSE(screen()->jerseyField()->isVisibleTo(screen()));
  EXPECT_FALSE(screen()->heightField()->isVisibleTo(screen()));
  save();
  const docdb::Map roster = entry();
  EXPECT_EQ(roster.at("managerOnly"), docdb::Value(true));
  // The old "Defender" and 1 are overwritten with explicit nulls: a manager writes the whole
  // entry, not just the facts that are set.
  EXPECT_TRUE(roster.at("position").isNull());
  EXPECT_TRUE(roster.at("jerseyNumber").isNull());
  EXPECT_EQ(roster.at("active"), docdb::Value(true));
}

TEST_F(TeamOnboardingTest, SportsAndSeasonsDecideTheSections) {
  // Tennis has no positions, so even with a running season the position and number stay hidden,
  // while the handedness is still asked.
  open("tennis", "player");
  EXPECT_FALSE(screen()->positionSlot()->isVisibleTo(screen()));
  EXPECT_FALSE(screen()->jerseyField()->isVisibleTo(screen()));
  EXPECT_EQ(screen()->attributeChooser()->caption()->text(), "HANDEDNESS");
  save();
  EXPECT_FALSE(entry().contains("position"));

  // No running season this time, which is enough to hide the number whatever the sport.
  open("basketball", "player", false);
  EXPECT_FALSE(screen()->jerseyField()->isVisibleTo(screen()));
  EXPECT_EQ(screen()->attributeChooser(), nullptr);

  open("other", "player");
  ASSERT_NE(screen()->positionField(), nullptr);
  // "other" has no list of positions, so the text is free; the blanks around it are trimmed on
  // save.
  screen()->positionField()->setText(" Sweeper ");
  screen()->jerseyField()->setText("7");
  save();
  EXPECT_EQ(entry().at("position"), docdb::Value("Sweeper"));
  EXPECT_EQ(entry().at("jerseyNumber"), docdb::Value(7));
}

// The page must not trap a member whose save is refused: the error is shown, and the roster opens
// as after a good save.
TEST_F(TeamOnboardingTest, AFailedSaveIsToldAndTheSetUpGoesOnToTheRoster) {
  open("soccer", "player");
  // The member document goes: the roster rules refuse the entry.
  seed.remove("teams/t1/members/" + uid);
  save();
  EXPECT_EQ(location(), "/teams/t1/roster");
  EXPECT_FALSE(snackbar().isEmpty());
}

TEST_F(TeamOnboardingTest, SkippingGoesToTheRosterAndSavesNothing) {
  open("soccer", "player");
  platform::testing::click(screen()->skipButton());
  harness.settle();
  EXPECT_EQ(location(), "/teams/t1/roster");
  // The entry was never seeded, so it would exist only if skipping had saved something.
  EXPECT_FALSE(seed.get("teams/t1/seasons/s1/rosterEntries/" + uid).exists());
}

// Compares the colours with each other rather than with fixed values, so a change of theme doesn't
// break the test. The last check covers a position given at construction instead of through
// setValue.
TEST(PositionChooserTest, TheCaptionTakesTheAccentOnceAPositionIsChosen) {
  PositionChooser chooser({"Goalkeeper", "Defender"}, std::nullopt, [](std::optional<QString>) {});
  const QColor muted = chooser.caption()->style().color;
  chooser.setValue(QStringLiteral("Defender"));
  const QColor accent = chooser.caption()->style().color;
  EXPECT_NE(accent, muted);
  chooser.setValue(std::nullopt);
  EXPECT_EQ(chooser.caption()->style().color, muted);
  EXPECT_EQ(PositionChooser({"Goalkeeper"}, QStringLiteral("Goalkeeper"), [](std::optional<QString>) {})
                .caption()
                ->style()
                .color,
            accent);
}

// Checks samples of the sport table: sports with and without the attribute, and the words that
// differ by sport.
TEST(PlayerAttributeTest, SportsNameTheirHandedness) {
  EXPECT_TRUE(hasHandednessAttribute(TeamSport::cricket));
  EXPECT_FALSE(hasHandednessAttribute(TeamSport::rugby));
  EXPECT_EQ(playerAttributeFor(TeamSport::softball).ambidextrous, "Switch");
  EXPECT_EQ(playerAttributeFor(TeamSport::hockey).label, "Shoots");
  EXPECT_EQ(playerAttributeFor(TeamSport::kickball).ambidextrous, "Ambidextrous");
}

}  // namespace
}  // namespace qv::teams
