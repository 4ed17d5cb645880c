// What the players preview and its done view say about what will happen
// and what did, pressed and typed into as a person does: a long file laid
// out without measuring every row, rows whose invite is already waiting, a
// jersey that does not read, a repeated row taken out, the file's columns
// that were not recognised, and an import that invited nobody.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/import_cell_field.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/themed_text.h"
#include "features/import/state/import_pipeline.h"
#include "features/import/views/import_players_screen.h"
#include "features/import/views/import_preview.h"
#include "features/import/views/import_row_list.h"
#include "features/import/views/import_screens_fixture.h"
#include "features/import/views/player_import_delegate.h"
#include "platform/testing/input/real_input.h"

namespace qv::importing {
namespace {

namespace input = platform::testing;
using core::ui::ThemedText;

// Drives the players screen with clicks and keys sent through the input helpers, and reads back
// the texts a person would see.
class PlayersResultsTest : public testing::ImportScreensTest {
 protected:
  ImportPlayersScreen& open(int width = 1000) {
    screen = new ImportPlayersScreen("t1", {}, &harness.root());
    harness.root().resize(width, 800);
    screen->resize(width, 800);
    screen->show();
    input::showForInput(harness.root(), QSize(width, 800));
    harness.settle();
    return *screen;
  }
  // The file is lined up first because the click picks it. Reading may still be going on after the
  // click, so the helper waits for it before a test looks at the rows.
  void choose(const QString& name, const QByteArray& bytes) {
    nextFile(name, bytes);
    input::click(part<core::ui::PavButton>(*screen, "chooseFile"));
    waitForReadings(*screen);
  }
  QString text(const char* name) {
    ThemedText* found = part<ThemedText>(*screen, name);
    return found ? found->text() : QStringLiteral("<none>");
  }
  QString counts() { return screen->preview()->countsLine()->shownText(); }

  ImportPlayersScreen* screen = nullptr;
};

// A file of many rows: laid out at once at the usual row's height, the rows
// on screen measured (an issue line's room included) and the rest a slice
// at a time while the window is idle.
TEST_F(PlayersResultsTest, ALongFileIsLaidOutBeforeEveryRowIsMeasured) {
  open();
  std::string file = "player_name,email\n";
  for (int i = 0; i < 20000; ++i)
    file += "P " + std::to_string(i) + "," + "p" + std::to_string(i) + (i % 3 ? "@x.io\n" : "-at-x.io\n");
  std::vector<PlayerImportRow> rows = parsePlayersFile(file).rows;
  // Takes the pipeline's own parser in place of the file button, so the test decides when the rows
  // arrive: parsing returns a function, and calling it stores the result.
  ImportFileParse parse = screen->pipeline().parser();
  const std::function<bool()> store = parse(PickedImportFile{QStringLiteral("long.csv"), file});
  store();
  // A few turns of the event loop are enough for the layout. A settle here would also let the idle
  // slices finish, and there would be no unmeasured rows left to find.
  for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
  ImportRowList* list = screen->rows();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->model()->rowCount(), 20000);
  EXPECT_FALSE(list->allMeasured()) << "the layout did not wait for every row";
  EXPECT_EQ(list->look(0).issueLine, "Line 2: that doesn't look like an email");
  // Row 1 has a readable address, so its height is that of a row without an issue line and serves
  // as the measure for the others.
  const int ready = list->visualRect(list->model()->index(1, 0)).height();
  EXPECT_GT(list->visualRect(list->model()->index(0, 0)).height(), ready) << "a row on screen has its issue's room";

  harness.settle();
  EXPECT_TRUE(list->allMeasured()) << "the idle slices measured the rest";
  const QScrollBar* bar = list->verticalScrollBar();
  // The bar's maximum plus the visible height is the height of the whole list. If plain rows were
  // 50 high, 20000 of them would make 1000000, and the issue lines must push the total above that.
  EXPECT_GT(bar->maximum() + list->viewport()->height(), 20000 * ready) << "every issue line counted in the range";
}

TEST_F(PlayersResultsTest, AnEmailWithAWaitingInviteIsNotCountedReady) {
  // The waiting invite has to be stored before the screen opens. Its address is in small letters
  // while the file has ANN in capitals, so the match must ignore case.
  seed("teams/t1/pendingInvites/i1",
       {{"code", "ABC123"}, {"email", "ann@example.com"}, {"createdBy", coach}, {"claimed", false}});
  open();
  choose("roster.csv", "player_name,email\nAnn,ANN@example.com\nBo,bo@example.com\n");
  EXPECT_EQ(counts(), QString::fromUtf8("1 READY · 1 NEEDS A FIX"));
  EXPECT_EQ(screen->rows()->look(0).issueLine, "Line 2: already invited - an invite to this email is waiting");
  EXPECT_EQ(screen->preview()->submitButton()->label(), "Invite 1 player");

  // Importing the same file again once Bo is invited too: nothing is ready.
  input::click(screen->preview()->submitButton());
  // Lets the first import finish, so that Bo's invite is stored before the same file is chosen
  // again.
  harness.settle();
  // The old screen must go before open makes the next one, or both would stand under the same
  // root.
  delete screen;
  harness.settle();  // the submission's state goes with the screen
  open();
  choose("roster.csv", "player_name,email\nAnn,ann@example.com\nBo,bo@example.com\n");
  // Ann's invite was seeded and Bo's came from the first import, so neither of the two rows is
  // ready now.
  EXPECT_EQ(counts(), QString::fromUtf8("0 READY · 2 NEEDS A FIX"));
  EXPECT_EQ(screen->preview()->submitButton()->label(), "Invite 0 players");
  EXPECT_TRUE(screen->preview()->submitButton()->isDimmed());
}

TEST_F(PlayersResultsTest, AJerseyThatDoesNotReadWaitsForItsFix) {
  open();
  // The number starts with digits but ends in a letter. It must be refused as a whole, not cut
  // down to 12.
  choose("roster.csv", "player_name,email,jersey_number,position\nAnn,ann@example.com,12a,Forward\n");
  ImportRowList* rows = screen->rows();
  EXPECT_EQ(rows->look(0).issueLine, "Line 2: jersey number \"12a\" isn't a whole number - fix or clear it");
  core::ui::ImportCellField* jersey = rows->field(0, PlayerImportDelegate::jersey);
  ASSERT_NE(jersey, nullptr);
  input::click(jersey->lineEdit());
  // Control and A select the old text, so the typed 12 takes the place of 12a.
  input::pressKey(Qt::Key_A, Qt::ControlModifier);
  input::typeText("12");
  // The pipeline holds the jersey as a number, so this checks that the typed text was read and not
  // merely stored.
  EXPECT_EQ(screen->pipeline().rows()[0].jerseyNumber, 12);
  EXPECT_EQ(counts(), "1 READY");
}

TEST_F(PlayersResultsTest, ARepeatedRowCanBeTakenOut) {
  open();
  // The second row repeats the first one's email in other letter case, which makes it the one to
  // fix; Ann and Bo are ready.
  choose("roster.csv", "player_name,email\nAnn,ann@example.com\nAnn again,ANN@example.com\nBo,bo@example.com\n");
  EXPECT_EQ(counts(), QString::fromUtf8("2 READY · 1 NEEDS A FIX"));
  const std::vector<core::ui::PavChoicePill*> options = screen->rows()->choiceOptions(1);
  // Stops the test if there is no choice to press, since options[0] is used next.
  ASSERT_EQ(options.size(), 1u);
  EXPECT_EQ(options[0]->label(), "Remove this row");
  EXPECT_TRUE(screen->rows()->choiceOptions(0).empty()) << "the first of the two is kept";
  input::click(options[0]);
  harness.settle();
  // Taking out index 1 moves Bo up from index 2, so the rows close up and leave no gap.
  ASSERT_EQ(screen->pipeline().rows().size(), 2u);
  EXPECT_EQ(screen->pipeline().rows()[1].playerName, "Bo");
  EXPECT_EQ(counts(), "2 READY");
  EXPECT_EQ(text("previewTitle"), "Review 2 players");
}

TEST_F(PlayersResultsTest, ColumnsThatWereNotRecognisedAreNamed) {
  open();
  // Header names are put in small letters with underscores before they are compared. "E-Mail"
  // becomes e_mail, which is not email, and "Name" becomes name, which is not player_name, so both
  // needed columns are missing.
  choose("roster.csv", "Name,E-Mail,Phone\nAnn,ann@example.com,555\n");
  EXPECT_EQ(text("missingBody"), "It needs player_name and email. Download the template to see the exact header row.");
  EXPECT_EQ(text("unknownColumns"), "Columns not recognised: name, e_mail, phone.");
  input::click(part<core::ui::PavButton>(*screen, "tryAnotherFile"));
  // "Player Name" becomes player_name and matches. Phone is still named as not recognised, but an
  // extra column does not keep the row from being ready.
  choose("roster.csv", "Player Name,Email,Phone\nAnn,ann@example.com,555\n");
  EXPECT_EQ(counts(), "1 READY") << "a header written as words matches";
  EXPECT_EQ(text("unknownColumns"), "Columns not recognised: phone.");
}

TEST_F(PlayersResultsTest, AnImportThatInvitesNobodySaysSo) {
  // The stored user has the same email as the file's one row. The preview still lets that row be
  // sent, and the import then creates no invite for it, so the done view counts 0 created and 1
  // player not invited.
  seed("users/" + player, {{"email", "pat@example.com"}});
  open();
  choose("roster.csv", "player_name,email\nPat,pat@example.com\n");
  input::click(screen->preview()->submitButton());
  harness.settle();
  EXPECT_EQ(text("doneTitle"), "0 invites created");
  EXPECT_EQ(text("doneSkipped"), "1 player not invited: already on the team or invited, or not usable.");
  EXPECT_EQ(text("doneBody"), "No one was emailed: every player sent is already on the team or has an invite waiting.");
  // The tile has one of two names depending on the outcome, so finding this one and not the other
  // shows which icon was drawn.
  EXPECT_NE(part<QWidget>(*screen, "nothingDoneTile"), nullptr);
  EXPECT_EQ(part<QWidget>(*screen, "doneTile"), nullptr) << "no success tick over nothing done";
}

}  // namespace
}  // namespace qv::importing
