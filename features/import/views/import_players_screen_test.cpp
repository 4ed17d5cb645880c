// The players import screen offscreen: the 840 px switch, the missing-column
// view, fixes in place with the editable cells' latch, the limit, and the
// done view after a real import through the backend.
#include "features/import/views/import_players_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/import_cell_field.h"
#include "core/ui/fields/preview_cell.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/themed_text.h"
#include "features/import/flows/players_file.h"
#include "features/import/views/import_preview.h"
#include "features/import/views/import_scaffold.h"
#include "features/import/views/import_screens_fixture.h"
#include "features/import/views/player_import_tile.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"

#include <QDir>

#include "backend/core/local_backend.h"
#include "backend/mail/outbox.h"
#include "core/backend/backend_app.h"

namespace qv::importing {
namespace {

using core::ui::ThemedText;

class PlayersScreenTest : public testing::ImportScreensTest {
 protected:
  ImportPlayersScreen& open(int width = 1000) {
    screen = new ImportPlayersScreen(
        "t1", [this] { ++backs; }, &harness.root());
    harness.root().resize(width, 800);
    screen->resize(width, 800);
    harness.root().show();
    screen->show();
    harness.settle();
    return *screen;
  }
  QString text(const char* name) {
    ThemedText* found = part<ThemedText>(*screen, name);
    return found ? found->text() : QStringLiteral("<none>");
  }
  void choose(const QString& name, const QByteArray& bytes) {
    nextFile(name, bytes);
    press(*screen, "chooseFile");
  }
  core::ui::PavButton* submit() { return screen->preview() ? screen->preview()->submitButton() : nullptr; }

  ImportPlayersScreen* screen = nullptr;
  int backs = 0;
};

TEST_F(PlayersScreenTest, TheStartViewStacksBelow840AndStandsSideBySideFrom840) {
  open(839);
  EXPECT_FALSE(screen->scaffold()->isWide());
  EXPECT_EQ(text("startSubtitle"), "Add Otters's roster at once instead of inviting each player.");
  QWidget* chooser = part<QWidget>(*screen, "chooseFileCard");
  QWidget* columns = part<QWidget>(*screen, "templateCard");
  ASSERT_TRUE(chooser && columns);
  EXPECT_GT(columns->mapTo(screen, QPoint()).y(), chooser->mapTo(screen, QPoint()).y()) << "stacked";

  screen->resize(840, 800);
  harness.settle();
  EXPECT_TRUE(screen->scaffold()->isWide());
  chooser = part<QWidget>(*screen, "chooseFileCard");
  columns = part<QWidget>(*screen, "templateCard");
  EXPECT_EQ(columns->width(), 280);
  EXPECT_GT(columns->mapTo(screen, QPoint()).x(), chooser->mapTo(screen, QPoint()).x()) << "side by side";

  press(*screen, "downloadTemplate");
  ASSERT_EQ(share.files.size(), 1u);
  EXPECT_EQ(share.files[0].fileName, "fernhollow-players-template.csv");
  EXPECT_EQ(share.files[0].contentType, "text/csv");
  EXPECT_EQ(share.files[0].bytes, QByteArray(kPlayersTemplateText));
}

TEST_F(PlayersScreenTest, AFileWithoutTheColumnsSaysWhichAndTryAnotherFileStartsOver) {
  open();
  choose("roster.csv", "name,phone\nAnn,555\n");
  EXPECT_EQ(text("missingTitle"), "That spreadsheet is missing a column.");
  EXPECT_EQ(text("missingBody"), "It needs player_name and email. Download the template to see the exact header row.");
  press(*screen, "tryAnotherFile");
  EXPECT_NE(part<QWidget>(*screen, "chooseFileCard"), nullptr);
  EXPECT_TRUE(screen->pipeline().missingColumns().isEmpty());

  panels.answers << QString();  // cancelled
  press(*screen, "chooseFile");
  EXPECT_EQ(screen->pipeline().fileName(), std::nullopt) << "a cancelled picker changes nothing";
  choose("roster.xlsx", "not a workbook");
  EXPECT_EQ(screen->pipeline().fileName(), std::nullopt) << "a workbook that does not open changes nothing";
  EXPECT_NE(part<QWidget>(*screen, "chooseFileCard"), nullptr);
  choose("header.csv", "player_name,email\n");
  EXPECT_TRUE(screen->pipeline().rows().empty()) << "a header alone stays on the start view";
  EXPECT_NE(part<QWidget>(*screen, "chooseFileCard"), nullptr);
}

TEST_F(PlayersScreenTest, AFlaggedCellStaysAFieldAfterTheFixAndDuplicatesClearTogether) {
  open(900);
  choose("roster.csv", "player_name,email\n,ann@example.com\nBo,BO@example.com\nBo two,bo@example.com\n");
  ASSERT_EQ(screen->tiles().size(), 3u);
  EXPECT_EQ(text("previewTitle"), "Review 3 players");
  EXPECT_EQ(screen->preview()->countsLine()->shownText(), QString::fromUtf8("1 READY · 2 NEEDS A FIX"));
  EXPECT_EQ(submit()->label(), "Invite 1 player");
  PlayerImportTile* first = screen->tiles()[0];
  EXPECT_EQ(first->issueLine()->text(), "Line 2: missing - add a name");
  EXPECT_EQ(screen->tiles()[2]->issueLine()->text(), "Line 4: same email as line 3");
  EXPECT_FALSE(screen->tiles()[1]->issueLine()->isVisibleTo(screen)) << "a ready row shows no issue";
  ASSERT_TRUE(first->nameCell()->showsEditor());
  EXPECT_FALSE(first->emailCell()->showsEditor());

  QTest::keyClicks(first->nameCell()->editor()->lineEdit(), "Ann");
  harness.settle();
  EXPECT_EQ(screen->pipeline().rows()[0].playerName, "Ann");
  EXPECT_EQ(screen->pipeline().rows()[0].status(), ImportRowStatus::ready);
  EXPECT_TRUE(first->nameCell()->showsEditor()) << "the field stays while the tile lives";
  EXPECT_EQ(screen->tiles()[0], first) << "the tile is updated, not rebuilt";

  QLineEdit* second = screen->tiles()[2]->emailCell()->editor()->lineEdit();
  second->selectAll();
  QTest::keyClicks(second, "bo2@example.com");
  harness.settle();
  EXPECT_EQ(screen->preview()->countsLine()->shownText(), "3 READY");
  EXPECT_EQ(submit()->label(), "Invite 3 players");
}

TEST_F(PlayersScreenTest, OneOverTheLimitDisablesTheSubmit) {
  open();
  QByteArray file = "player_name,email\n";
  for (int i = 0; i < 201; ++i) file += QStringLiteral("P %1,p%1@example.com\n").arg(i).toUtf8();
  choose("big.csv", file);
  ThemedText* overLimit = screen->preview()->overLimitLine();
  EXPECT_TRUE(overLimit->isVisibleTo(screen));
  EXPECT_EQ(overLimit->text(),
            "One import can add at most 200 players - this file has 201. Split it into smaller files and import each "
            "one.");
  EXPECT_TRUE(submit()->isDimmed());

  PlayerImportRow last = screen->pipeline().rows().back();
  last.email = "broken";
  screen->pipeline().replaceRow(200, last);
  harness.settle();
  EXPECT_FALSE(overLimit->isVisibleTo(screen)) << "200 is allowed";
  EXPECT_FALSE(submit()->isDimmed());
}

TEST_F(PlayersScreenTest, SubmittingInvitesTheReadyPlayersAndTheDoneViewLeaves) {
  open();
  choose("roster.csv", "player_name,email\nAnn,ann@example.com\nBo,bo@example.com\n,x@example.com\n");
  press(*screen, "submit");
  harness.settle();
  EXPECT_EQ(text("doneTitle"), "2 invites created");
  EXPECT_EQ(text("doneBody"),
            "Each player has been emailed their invite code. You can also copy the team invite code from the roster "
            "screen.");
  const platform::docdb::QuerySnapshot invites =
      harness.await(harness.trusted().collection("teams/t1/pendingInvites").get());
  EXPECT_EQ(invites.docs().size(), 2u);
  press(*screen, "doneButton");
  EXPECT_EQ(backs, 1);
}

TEST_F(PlayersScreenTest, ALibreOfficeRosterOfThirtyIsInvitedAndMailed) {
  open();
  QString folder = QStringLiteral(QV_TESTDATA_DIR);
  folder.chop(QStringLiteral("/views/testdata").size());
  QFile workbook(folder + "/testdata/roster30.xlsx");
  ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
  choose("Roster.XLSX", workbook.readAll());
  ASSERT_EQ(screen->pipeline().rows().size(), 30u);
  EXPECT_EQ(screen->preview()->countsLine()->shownText(), "30 READY");
  EXPECT_EQ(screen->pipeline().rows()[13].jerseyNumber, 14);
  press(*screen, "submit");
  harness.settle();
  EXPECT_EQ(text("doneTitle"), "30 invites created");
  const QDir outbox(harness.app().backend().services().outbox.folder());
  EXPECT_GE(outbox.entryList({"*.eml"}, QDir::Files).size(), 30);
}

TEST_F(PlayersScreenTest, ARefusedImportReturnsToThePreview) {
  harness.signIn("player");
  open();
  choose("roster.csv", "player_name,email\nAnn,ann@example.com\n");
  press(*screen, "submit");
  harness.settle();
  ASSERT_NE(screen->preview(), nullptr);
  EXPECT_EQ(submit()->label(), "Invite 1 player");
  EXPECT_FALSE(submit()->isDimmed()) << "the user can try again";
}

}  // namespace
}  // namespace qv::importing
