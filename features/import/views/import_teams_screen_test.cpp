// The league teams import screen offscreen: a file checked against the
// league's teams, a taken name created anyway through its choice, the limit,
// and the done view's figures.
#include "features/import/views/import_teams_screen.h"

#include <QTest>

#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/themed_text.h"
#include "features/import/views/import_done_view.h"
#include "features/import/views/import_preview.h"
#include "features/import/views/import_row_list.h"
#include "features/import/views/import_screens_fixture.h"
#include "features/import/views/team_import_delegate.h"

namespace qv::importing {
namespace {

namespace docdb = platform::docdb;

// Puts the base fixture's team "Otters" into a league, so that its name is taken for the files
// these tests import.
class TeamsScreenTest : public testing::ImportScreensTest {
 protected:
  // The base constructor has already signed in the coach and written teams/t1, so the coach can
  // own the league and the team can be updated here. The link is written on both sides: teamIds in
  // the league and orgId on the team.
  TeamsScreenTest() {
    seed("organizations/o1", {{"name", "Valley"},
                              {"createdBy", coach},
                              {"ownerUid", coach},
                              {"createdAt", docdb::Timestamp{1, 0}},
                              {"sport", "soccer"},
                              {"teamIds", docdb::Array{"t1"}}});
    seed("organizations/o1/admins/" + coach, {{"uid", coach}, {"role", "owner"}, {"joinedAt", docdb::Timestamp{1, 0}}});
    harness.await(harness.trusted().doc("teams/t1").update({{"orgId", "o1"}}));
  }
  // Settling before returning lets the league's teams load, so a test can press the start view's
  // buttons straight away. The screen is a child of the harness root, which owns it.
  ImportTeamsScreen& open(int width) {
    screen = new ImportTeamsScreen(
        "o1", [this] { ++toLeague; }, &harness.root());
    harness.root().resize(width, 800);
    screen->resize(width, 800);
    harness.root().show();
    screen->show();
    harness.settle();
    return *screen;
  }

  ImportTeamsScreen* screen = nullptr;
  int toLeague = 0;
};

// The three rows take three paths: otters is taken by the league, Herons is ready, and Egrets
// lacks the required captain email and needs a fix. A skipped row is in neither count, so the line
// reads 1 and 1 until the choice is made.
TEST_F(TeamsScreenTest, ATakenNameIsSkippedUntilCreatedAnywayAndTheDoneViewCountsTheInvites) {
  open(1000);
  nextFile("teams.csv",
           "team_name,captain_email,division\n"
           " otters ,a@example.com,Adult A\n"
           "Herons,b@example.com,\n"
           "Egrets,,\n");
  press(*screen, "chooseFile");
  // The same pointer is read again after the choice is clicked, which relies on the preview being
  // updated in place and not built anew.
  ImportRowList* rows = screen->rows();
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->model()->rowCount(), 3);
  EXPECT_EQ(rows->look(0).status, ImportRowStatus::skipped) << "the league's Otters, whatever the case";
  ASSERT_TRUE(rows->look(0).choice);
  EXPECT_EQ(rows->look(0).choice->text,
            "A team named \"otters\" is already in this league. Choose what this row "
            "should do:");
  EXPECT_EQ(rows->look(0).issueLine, std::nullopt);
  EXPECT_EQ(screen->preview()->countsLine()->shownText(), QString::fromUtf8("1 READY · 1 NEEDS A FIX"));
  EXPECT_EQ(screen->preview()->submitButton()->label(), "Create 1 team");

  harness.settle();
  const std::vector<core::ui::PavChoicePill*> options = rows->choiceOptions(0);
  ASSERT_EQ(options.size(), 2u);
  EXPECT_TRUE(options[0]->isSelected()) << "Skip - keep existing";
  for (core::ui::PavChoicePill* pill : options)
    EXPECT_GE(pill->width(), pill->sizeHint().width()) << pill->label().toStdString() << ": the label is not cut";
  // The second option creates the team anyway: the row turns from skipped to duplicate, and the
  // button's count goes from 1 to 2 while the ready count stays at 1.
  QTest::mouseClick(options[1], Qt::LeftButton);
  harness.settle();
  EXPECT_EQ(rows->look(0).status, ImportRowStatus::duplicate);
  EXPECT_EQ(screen->preview()->countsLine()->shownText(), QString::fromUtf8("1 READY · 1 NEEDS A FIX"))
      << "a row created anyway is not ready";
  EXPECT_EQ(screen->preview()->submitButton()->label(), "Create 2 teams");

  // press() settles after the click, so the submission has run and the done view is up when the
  // title is looked for.
  press(*screen, "submit");
  auto* title = part<core::ui::ThemedText>(*screen, "doneTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "2 teams created");
  const ImportDoneView* done = nullptr;
  for (QWidget* child : screen->findChildren<QWidget*>()) {
    // The dynamic_cast tests the real type; findChildren with a view type lacking Q_OBJECT would
    // match on its base class.
    if (auto* view = dynamic_cast<ImportDoneView*>(child)) done = view;
  }
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->figureTexts(), QStringList{"2 captain invites created"}) << "nothing skipped, no such figure";
  // Reads the stored invites as well as the figure on screen: one for Herons and one for the
  // second otters, none for Egrets.
  EXPECT_EQ(harness.await(harness.trusted().collection("organizations/o1/pendingInvites").get()).docs().size(), 2u);
  press(*screen, "doneButton");
  EXPECT_EQ(toLeague, 1);
}

// The limit counts the rows that would be sent, and going over it takes the button's action away
// instead of sending the first 100.
TEST_F(TeamsScreenTest, MoreThanAHundredTeamsCannotBeSent) {
  open(1000);
  QByteArray file = "team_name,captain_email\n";
  // Names run from "Team 0" to "Team 100", which makes 101 rows, one over the limit. They all
  // differ, so none is held back as a repeated name; the shared captain email does not keep a row
  // from counting.
  for (int i = 0; i < 101; ++i) file += "Team " + QByteArray::number(i) + ",c@example.com\n";
  nextFile("teams.csv", file);
  press(*screen, "chooseFile");
  ASSERT_NE(screen->preview(), nullptr);
  EXPECT_EQ(screen->preview()->overLimitLine()->text(),
            "One import can add at most 100 teams - this file has 101. Split it into smaller files and import each "
            "one.");
  EXPECT_FALSE(screen->preview()->submitButton()->hasAction());
}

}  // namespace
}  // namespace qv::importing
