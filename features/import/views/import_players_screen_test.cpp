// The players import screen offscreen: the 840 px switch, the missing-column
// view, fixes in place with the editable cells' latch, the limit, and the
// done view after a real import through the backend.
#include "features/import/views/import_players_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSemaphore>

#include "core/errors/snackbar_messenger.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/import_cell_field.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/themed_text.h"
#include "features/import/flows/players_file.h"
#include "features/import/pipeline/import_file_text.h"
#include "features/import/state/import_file_choice.h"
#include "features/import/views/import_preview.h"
#include "features/import/views/import_row_list.h"
#include "features/import/views/import_scaffold.h"
#include "features/import/views/import_screens_fixture.h"
#include "features/import/views/player_import_delegate.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "spreadsheet/xls/biff_test_builder.h"

#include <QDir>

#include "backend/core/local_backend.h"
#include "backend/mail/outbox.h"
#include "core/backend/backend_app.h"

namespace qv::importing {
namespace {

using core::ui::ThemedText;
constexpr int kName = PlayerImportDelegate::name;
constexpr int kEmail = PlayerImportDelegate::email;

// Keeps the reading worker busy until release(), so that a reading started
// meanwhile waits in its queue; release() lets it run to its end.
class HeldWorkers {
 public:
  // The gate starts with no permits, so this task blocks the thread it runs on. It holds up a
  // single thread, which delays a later reading only while the pool has no other thread free. The
  // task is started in the body, when m_gate already exists.
  HeldWorkers() : m_pool(importReadingPool()) {
    m_pool.start([this] { m_gate.acquire(); });
  }
  // Also covers a test that an ASSERT leaves early: the blocked task uses m_gate, so it has to end
  // before the members are destroyed.
  ~HeldWorkers() { release(); }
  HeldWorkers(const HeldWorkers&) = delete;
  HeldWorkers& operator=(const HeldWorkers&) = delete;
  void release() {
    // A test calls release() itself and the destructor calls it again; the second call must not
    // add another permit.
    if (m_released) return;
    m_released = true;
    m_gate.release();
    // On return the pool is empty, so a reading that was queued behind the held task has run to
    // its end on the worker. What it posted to the screen's event loop is still undelivered.
    m_pool.waitForDone();
  }

 private:
  QThreadPool& m_pool;
  QSemaphore m_gate;
  bool m_released = false;
};

// Opens the screen for team "t1" in the harness window. open() has to come first in a test:
// text(), choose() and submit() use `screen`, which is null until then. A test that needs other
// data or another user sets that up before open().
class PlayersScreenTest : public testing::ImportScreensTest {
 protected:
  // Both the window and the screen get the width, since no layout passes it from one to the other
  // here. Settling afterwards lets the team and invites arrive, so that tests start from a
  // finished render.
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
  // The file has to be ready before the press, because the click is what asks for it.
  void choose(const QString& name, const QByteArray& bytes) {
    nextFile(name, bytes);
    press(*screen, "chooseFile");
  }
  // Null while no preview shows. Tests that use the result directly do so after a file with rows
  // was chosen.
  core::ui::PavButton* submit() { return screen->preview() ? screen->preview()->submitButton() : nullptr; }

  ImportPlayersScreen* screen = nullptr;
  // Counts how often the screen asked to go to the previous page.
  int backs = 0;
};

// Tests both sides of the switch: 839 is the last stacked width and 840 the first with the cards
// side by side.
TEST_F(PlayersScreenTest, TheStartViewStacksBelow840AndStandsSideBySideFrom840) {
  open(839);
  EXPECT_FALSE(screen->scaffold()->isWide());
  EXPECT_EQ(text("startSubtitle"), "Add Otters's roster at once instead of inviting each player.");
  QWidget* chooser = part<QWidget>(*screen, "chooseFileCard");
  QWidget* columns = part<QWidget>(*screen, "templateCard");
  ASSERT_TRUE(chooser && columns);
  // The cards may sit in different parents, so their positions are mapped to the screen before
  // they are compared.
  EXPECT_GT(columns->mapTo(screen, QPoint()).y(), chooser->mapTo(screen, QPoint()).y()) << "stacked";

  screen->resize(840, 800);
  harness.settle();
  EXPECT_TRUE(screen->scaffold()->isWide());
  // Looked up again, as the switch to the wide layout may have replaced the cards and left the old
  // pointers dangling.
  chooser = part<QWidget>(*screen, "chooseFileCard");
  columns = part<QWidget>(*screen, "templateCard");
  EXPECT_EQ(columns->width(), 280);
  EXPECT_GT(columns->mapTo(screen, QPoint()).x(), chooser->mapTo(screen, QPoint()).x()) << "side by side";

  press(*screen, "downloadTemplate");
  ASSERT_EQ(share.files.size(), 1u);
  EXPECT_EQ(share.files[0].fileName, "fernhollow-players-template.csv");
  EXPECT_EQ(share.files[0].contentType, "text/csv");
  // The shared file has to match the template text byte for byte, since users fill in this very
  // file.
  EXPECT_EQ(share.files[0].bytes, QByteArray(kPlayersTemplateText));
}

// Goes through the files that give no rows. Only the first, which has rows but lacks the columns,
// gets a view of its own; the others leave the user on the start view. The cases run on one
// screen, so each also shows that the one before it left nothing behind.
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
  // Begins with the four bytes of a zip file, as a real .xlsx does, and then breaks off, so the
  // failure comes from opening it.
  choose("roster.xlsx", QByteArray("PK\x03\x04 not a workbook"));
  EXPECT_EQ(screen->pipeline().fileName(), std::nullopt) << "a workbook that does not open changes nothing";
  EXPECT_NE(part<QWidget>(*screen, "chooseFileCard"), nullptr);
  // The length is given because the bytes contain zeros: without it the array would end at the
  // first one. The 16 are 8 of signature, 4 of length and 4 of "IHDR".
  choose("photo.csv", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  EXPECT_EQ(screen->pipeline().fileName(), std::nullopt) << "binary bytes give no rows";
  EXPECT_NE(part<QWidget>(*screen, "chooseFileCard"), nullptr);
  choose("header.csv", "player_name,email\n");
  EXPECT_TRUE(screen->pipeline().rows().empty()) << "a header alone stays on the start view";
  EXPECT_NE(part<QWidget>(*screen, "chooseFileCard"), nullptr);
}

// Builds an old-format workbook in memory: row 0 holds the header, rows 1 and 2 a player each, so
// two import rows are expected.
TEST_F(PlayersScreenTest, AnXlsRosterImportsUnderItsOwnName) {
  open();
  using namespace spreadsheet::testing;
  const std::string roster =
      xlsFile(workbookStream("", {{"Roster", labelRecord(0, 0, "player_name") + labelRecord(0, 1, "email") +
                                                 labelRecord(1, 0, "Ann Lee") + labelRecord(1, 1, "ann@example.com") +
                                                 labelRecord(2, 0, "Bo") + labelRecord(2, 1, "bo@example.com")}}));
  choose("Roster.xls", QByteArray::fromStdString(roster));
  ASSERT_EQ(panels.requests.size(), 1u);
  // The picker has to offer the extension too, or users could not select such a file at all.
  EXPECT_THAT(panels.requests[0].filters.at(0).extensions, ::testing::Contains(QStringLiteral("xls")));
  ASSERT_EQ(screen->pipeline().rows().size(), 2u);
  EXPECT_EQ(screen->pipeline().rows()[0].playerName, "Ann Lee");
  EXPECT_EQ(screen->pipeline().fileName(), "Roster.xls");
}

TEST_F(PlayersScreenTest, AFileIsReadAwayFromTheScreenWhichCanCancelIt) {
  open();
  nextFile("roster.csv", "player_name,email\nAnn,ann@example.com\n");
  // The worker waits while the screen is looked at (which settles the event
  // loop, where a free worker could end its reading first), then reads the
  // whole file before the cancel: its end, still queued, comes after it.
  HeldWorkers workers;
  // Sent while the worker is held, so the reading can start but not finish before the checks below
  // have looked at it.
  QTest::mouseClick(part<core::ui::PavButton>(*screen, "chooseFile"), Qt::LeftButton);
  // Runs the event loop until the reading shows, for 5 seconds at most.
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->isReadingFile(); }, 5000));
  EXPECT_EQ(text("readingStep"), "Reading roster.csv…");
  core::ui::PavButton* cancel = part<core::ui::PavButton>(*screen, "cancelReading");
  ASSERT_NE(cancel, nullptr);
  workers.release();
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_FALSE(screen->isReadingFile());
  EXPECT_NE(part<QWidget>(*screen, "chooseFileCard"), nullptr) << "back at once to the start";
  // Delivers the queued end of the reading. It arrives after the cancel and has to be dropped,
  // which the next two checks confirm.
  harness.settle();
  EXPECT_EQ(screen->pipeline().fileName(), std::nullopt) << "a cancelled reading changes nothing";
  EXPECT_NE(part<QWidget>(*screen, "chooseFileCard"), nullptr);

  // Over the limit: refused before it is read, with the limit in the sentence.
  auto* messenger = new core::SnackbarMessenger(&harness.root());
  QFile huge(folder.filePath("huge.csv"));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  // One byte over the limit is the smallest size that is refused. resize() sets the size without
  // the test having to build the content in memory.
  ASSERT_TRUE(huge.resize(qint64(kImportFileLimitBytes) + 1));
  huge.close();
  // The path is queued directly, since choose() would need the whole content as bytes.
  panels.answers << huge.fileName();
  press(*screen, "chooseFile");
  EXPECT_EQ(screen->pipeline().fileName(), std::nullopt);
  ASSERT_TRUE(messenger->current());
  EXPECT_EQ(messenger->current()->text,
            "That file is larger than 10 MB, the most an import reads. Save just the rows to import and try again.");
}

// Row 0 has no name; rows 1 and 2 have the same email but for its case. The first of a duplicate
// pair stays ready and the later one is flagged, which gives 1 ready and 2 to fix. The test then
// fixes both flagged rows by typing, with a re-check after the edits.
TEST_F(PlayersScreenTest, AFlaggedCellStaysAFieldAfterTheFixAndDuplicatesClearTogether) {
  open(900);
  choose("roster.csv", "player_name,email\n,ann@example.com\nBo,BO@example.com\nBo two,bo@example.com\n");
  ImportRowList* rows = screen->rows();
  ASSERT_EQ(rows->model()->rowCount(), 3);
  EXPECT_EQ(text("previewTitle"), "Review 3 players");
  EXPECT_EQ(screen->preview()->countsLine()->shownText(), QString::fromUtf8("1 READY · 2 NEEDS A FIX"));
  EXPECT_EQ(submit()->label(), "Invite 1 player");
  EXPECT_EQ(rows->look(0).issueLine, "Line 2: missing - add a name");
  EXPECT_EQ(rows->look(2).issueLine, "Line 4: same email as line 3");
  EXPECT_EQ(rows->look(1).issueLine, std::nullopt) << "a ready row shows no issue";
  core::ui::ImportCellField* name = rows->field(0, kName);
  ASSERT_NE(name, nullptr);
  EXPECT_FALSE(rows->showsField(0, kEmail));
  EXPECT_EQ(rows->field(1, kName), nullptr) << "a row with nothing flagged is painted only";

  name->lineEdit()->setFocus();
  QTest::keyClicks(name->lineEdit(), "Ann");
  harness.settle();
  EXPECT_EQ(screen->pipeline().rows()[0].playerName, "Ann");
  EXPECT_EQ(screen->pipeline().rows()[0].status(), ImportRowStatus::ready);
  EXPECT_EQ(rows->look(0).issueLine, std::nullopt);
  // Compares pointers on purpose: a new field with the same text would have lost the cursor and
  // the focus.
  EXPECT_EQ(rows->field(0, kName), name) << "the field stays while the preview lives";
  EXPECT_EQ(name->lineEdit()->text(), "Ann");
  EXPECT_EQ(screen->window()->focusWidget(), name->lineEdit()) << "typing keeps the focus";

  QLineEdit* second = rows->field(2, kEmail)->lineEdit();
  second->setFocus();
  // With the old email selected, the first key replaces it instead of adding to it.
  second->selectAll();
  QTest::keyClicks(second, "bo2@example.com");
  harness.settle();
  // Row 0 was fixed above and row 2 no longer repeats row 1, so all three are ready.
  EXPECT_EQ(screen->preview()->countsLine()->shownText(), "3 READY");
  EXPECT_EQ(submit()->label(), "Invite 3 players");
  EXPECT_EQ(screen->window()->focusWidget(), second) << "the re-check of every row keeps the focus";
  EXPECT_NE(rows->field(2, kEmail), nullptr) << "a fixed duplicate stays a field";
}

// "p0-at-example.com" has no @, so each of the 2000 rows is flagged and would want an editor. That
// is the worst case for a list that makes editors only for the rows in view.
TEST_F(PlayersScreenTest, ALongFileKeepsEditorsToTheRowsOnScreen) {
  open(1000);
  QByteArray file = "player_name,email\n";
  for (int i = 0; i < 2000; ++i) file += QStringLiteral("P %1,p%1-at-example.com\n").arg(i).toUtf8();
  choose("bad.csv", file);
  ImportRowList* rows = screen->rows();
  ASSERT_EQ(rows->model()->rowCount(), 2000);
  const int onScreen = rows->openEditorCount();
  EXPECT_GT(onScreen, 0);
  // 60 is a loose bound for a window 800 px high: it fails if editors are made for the whole file,
  // not if a row changes its height a little.
  EXPECT_LT(onScreen, 60) << "every row is flagged, yet only those on screen are widgets";
  ASSERT_NE(rows->field(0, kEmail), nullptr);
  EXPECT_EQ(rows->look(0).issueLine, "Line 2: that doesn't look like an email");

  for (int pass = 0; pass < 2; ++pass) {  // rows latched on the way may grow the range
    // maximum() is asked again in each pass, because it may have grown since the last one.
    rows->verticalScrollBar()->setValue(rows->verticalScrollBar()->maximum());
    harness.settle();
  }
  EXPECT_EQ(rows->field(0, kEmail), nullptr) << "scrolled away";
  EXPECT_NE(rows->field(1999, kEmail), nullptr);
  EXPECT_LT(rows->openEditorCount(), 60);
  // field() gives the live editor and is null for a row out of view, while showsField() tells
  // whether the cell is to be a field when the row is seen again.
  EXPECT_TRUE(rows->showsField(0, kEmail)) << "the latch outlives the editor";
}

// 201 ready rows are one more than the limit of 200. Breaking one email then leaves 200 ready out
// of 201 rows and the submit comes back, so the limit counts ready rows, not the lines of the
// file.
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
  // Index 200 is the last of the 201 rows. The changed copy goes in through replaceRow(), the same
  // way a fix in the list does.
  screen->pipeline().replaceRow(200, last);
  harness.settle();
  EXPECT_FALSE(overLimit->isVisibleTo(screen)) << "200 is allowed";
  EXPECT_FALSE(submit()->isDimmed());
}

// Of the five rows, the one without a name and the one with the long name are not ready. Ann, Bo
// and Pat are sent; Pat's email belongs to the seeded user, so two invites are created and one
// player is reported as skipped. The rows that were not ready do not count as skipped.
TEST_F(PlayersScreenTest, SubmittingInvitesTheReadyPlayersAndTheDoneViewLeaves) {
  seed("users/" + player, {{"email", "pat@example.com"}});
  open();
  // One character more than the 50 a name may have.
  const QByteArray longName(51, 'n');
  choose("roster.csv", "player_name,email\nAnn,ann@example.com\nBo,bo@example.com\n,x@example.com\n" + longName +
                           ",long@example.com\nPat,pat@example.com\n");
  ASSERT_EQ(screen->pipeline().rows().size(), 5u);
  EXPECT_EQ(screen->pipeline().rows()[3].issue(), "name too long - at most 50 characters") << "the server takes 50";
  press(*screen, "submit");
  harness.settle();
  EXPECT_EQ(text("doneTitle"), "2 invites created");
  EXPECT_EQ(text("doneSkipped"), "1 player not invited: already on the team or invited, or not usable.");
  EXPECT_EQ(text("doneBody"),
            "Each player has been emailed their invite code. You can also copy the team invite code from the roster "
            "screen.");
  // Asks the backend itself, so that the count does not rest on what the done view says.
  const platform::docdb::QuerySnapshot invites =
      harness.await(harness.trusted().collection("teams/t1/pendingInvites").get());
  EXPECT_EQ(invites.docs().size(), 2u);
  press(*screen, "doneButton");
  EXPECT_EQ(backs, 1);
}

TEST_F(PlayersScreenTest, ALibreOfficeRosterOfThirtyIsInvitedAndMailed) {
  open();
  // This name hides the fixture's `folder` in the rest of the test. After the chop the path ends
  // in "/features/import", and the workbook is taken from the "testdata" folder there.
  QString folder = QStringLiteral(QV_SOURCE_DIR "/features/import/views/testdata");
  folder.chop(QStringLiteral("/views/testdata").size());
  QFile workbook(folder + "/testdata/roster30.xlsx");
  ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
  // The extension is in capitals on purpose: the kind of file has to be recognised whatever its
  // case.
  choose("Roster.XLSX", workbook.readAll());
  ASSERT_EQ(screen->pipeline().rows().size(), 30u);
  EXPECT_EQ(screen->preview()->countsLine()->shownText(), "30 READY");
  // Row 13 is the fourteenth player. The cell has to arrive as a number, not as text.
  EXPECT_EQ(screen->pipeline().rows()[13].jerseyNumber, 14);
  press(*screen, "submit");
  harness.settle();
  EXPECT_EQ(text("doneTitle"), "30 invites created");
  const QDir outbox(harness.app().backend().services().outbox.folder());
  // At least 30, as the outbox may hold other mail as well.
  EXPECT_GE(outbox.entryList({"*.eml"}, QDir::Files).size(), 30);
}

// The import is refused because of who is signed in, so the sign-in has to come before the screen
// opens. Afterwards the preview is back with its row, and the button has its action again.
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
