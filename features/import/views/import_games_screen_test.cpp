// The games import screen offscreen: a season's file with a bad row fixed in
// place, written through the database, and the two layouts of the table.
#include "features/import/views/import_games_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSet>

#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/import_cell_field.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/themed_text.h"
#include "features/import/views/game_import_delegate.h"
#include "features/import/views/import_preview.h"
#include "features/import/views/import_row_list.h"
#include "features/import/views/import_screens_fixture.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"

namespace qv::importing {
namespace {

// Twenty games on successive days, all readable but the seventh, whose date names a day 40. The
// header's "Home Away" is written as words, while the screen's texts call that column home_away.
QByteArray seasonFile() {
  QByteArray file = "Opponent,Date,Time,Location,Home Away,Jersey\n";
  for (int i = 1; i <= 20; ++i) {
    // The day is padded to two digits, so game 3 gets 2026-10-03.
    const QByteArray date =
        i == 7 ? "10/40/2026" : QStringLiteral("2026-10-%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
    file +=
        "Team " + QByteArray::number(i) + "," + date + ",18:30,Field " + QByteArray::number(i % 3) + ",home,light\n";
  }
  return file;
}

// Keeps the open screen and counts how often its done button asks for the schedule.
class GamesScreenTest : public testing::ImportScreensTest {
 protected:
  // The width picks the layout under test: 1000 gives the table with a header, 600 the narrow
  // rows. Sizes are set before anything is shown, and settle lets the layout finish before a test
  // looks at it.
  ImportGamesScreen& open(int width) {
    screen = new ImportGamesScreen(
        "t1", "s1", [this] { ++toSchedule; }, &harness.root());
    harness.root().resize(width, 800);
    screen->resize(width, 800);
    harness.root().show();
    screen->show();
    harness.settle();
    return *screen;
  }

  ImportGamesScreen* screen = nullptr;
  int toSchedule = 0;
};

TEST_F(GamesScreenTest, ABadDateIsFixedInPlaceAndEveryGameIsWritten) {
  open(1000);
  // The file has to be lined up before the press, which picks it.
  nextFile("season.csv", seasonFile());
  press(*screen, "chooseFile");
  ImportRowList* rows = screen->rows();
  ASSERT_EQ(rows->model()->rowCount(), 20);
  EXPECT_NE(screen->preview()->headerRow(), nullptr) << "wide: the table has its header row";
  EXPECT_EQ(screen->preview()->countsLine()->shownText(), QString::fromUtf8("19 READY · 1 NEEDS A FIX"));
  EXPECT_EQ(rows->look(6).issueLine, "Line 8: date doesn't parse - use YYYY-MM-DD");
  // A cell that is not flagged has no field and gives null, so this must hold before the line edit
  // is reached.
  ASSERT_NE(rows->field(6, GameImportDelegate::date), nullptr);
  EXPECT_EQ(rows->field(6, GameImportDelegate::opponent), nullptr) << "only the flagged cell is a field";
  QLineEdit* date = rows->field(6, GameImportDelegate::date)->lineEdit();
  // With the old text selected, typing replaces it instead of adding to it.
  date->selectAll();
  QTest::keyClicks(date, "2026-10-07");
  harness.settle();
  // The fixed row joins the 19 that were ready, which shows that the edit reached the rows behind
  // the button and not just the field.
  EXPECT_EQ(screen->preview()->submitButton()->label(), "Add 20 games");

  press(*screen, "submit");
  harness.settle();
  auto* title = part<core::ui::ThemedText>(*screen, "doneTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "20 games added");
  // Reads the stored events back from the database, so the check does not rest on what the screen
  // says it wrote.
  const platform::docdb::QuerySnapshot games =
      harness.await(harness.trusted().collection("teams/t1/seasons/s1/events").get());
  ASSERT_EQ(games.docs().size(), 20u);
  // A set keeps one copy of each id, so a size of 1 after 20 games means they share a single
  // batch.
  QSet<QString> batches;
  for (const platform::docdb::DocumentSnapshot& game : games.docs()) {
    batches.insert(game.data().at("importBatchId").toString());
    EXPECT_EQ(game.data().at("createdBy").toString(), coach);
    EXPECT_EQ(game.data().at("type").toString(), "game");
  }
  EXPECT_EQ(batches.size(), 1);
  press(*screen, "doneButton");
  EXPECT_EQ(toSchedule, 1);
}

// The page's bar keeps its title clear of the back arrow at either width.
TEST_F(GamesScreenTest, TheBarsTitleStandsClearOfTheBackArrow) {
  // Each round opens a screen of its own and deletes it at the end, so two never stand under the
  // same root.
  for (const int width : {700, 1200}) {
    open(width);
    auto* back = screen->findChild<QWidget*>("importBack");
    auto* title = screen->findChild<QWidget*>("importTitle");
    ASSERT_TRUE(back && title);
    // Both positions are mapped to the screen, as the widgets may sit in different parents. An
    // arrow at x 12 and 40 wide would need the title at 60 or beyond, 8 being the smallest gap.
    EXPECT_GE(title->mapTo(screen, QPoint()).x(), back->mapTo(screen, QPoint()).x() + back->width() + 8) << width;
    delete screen;
  }
}

TEST_F(GamesScreenTest, NarrowRowsPutDateAndTimeUnderTheOpponentAndHaveNoHeader) {
  open(600);
  // The last line opens a quote that is never closed. It still counts as a row, so there are two:
  // one ready, one to be fixed in the file.
  nextFile("season.csv", "opponent,date,time\nRiverside,2026-10-04,7:15 PM\n\"Open,2026-10-05\n");
  press(*screen, "chooseFile");
  ImportRowList* rows = screen->rows();
  ASSERT_EQ(rows->model()->rowCount(), 2);
  EXPECT_EQ(screen->preview()->headerRow(), nullptr);
  EXPECT_EQ(screen->preview()->countsLine()->shownText(), QString::fromUtf8("1 READY · 1 NEEDS A FIX"));
  // The file has just three columns, and a narrow row gives no line to a value it lacks.
  const ImportRowLook first = rows->look(0);
  ASSERT_EQ(first.secondary.size(), 2u) << "the date and the time: no location, side or jersey";
  EXPECT_EQ(first.secondary[0].field, GameImportDelegate::date);
  EXPECT_EQ(first.secondary[1].field, GameImportDelegate::time);
  EXPECT_EQ(first.secondary[1].text, "7:15 PM");
  EXPECT_TRUE(rows->look(1).secondary.empty()) << "a quote-error row has no date line";
  EXPECT_EQ(rows->look(1).issueLine, "Line 3: unmatched quote - fix this line in the file");
  EXPECT_EQ(rows->field(1, GameImportDelegate::date), nullptr) << "a quote-error row is not edited here";
}

// A time that does not read, or none, blames the time cell, which takes the fix.
TEST_F(GamesScreenTest, AWrongOrMissingTimeIsTheTimeCellsToFix) {
  open(1000);
  nextFile("season.csv",
           "opponent,date,time\nRiverside,2026-10-04,7:15 PM\nHawks,2026-10-05,25:00\nOwls,2026-10-06,\n");
  press(*screen, "chooseFile");
  ImportRowList* rows = screen->rows();
  ASSERT_EQ(rows->model()->rowCount(), 3);
  EXPECT_EQ(screen->preview()->countsLine()->shownText(), QString::fromUtf8("1 READY · 2 NEEDS A FIX"));
  EXPECT_EQ(rows->look(1).issueLine, "Line 3: time doesn't parse - use 7:15 PM or 19:15");
  EXPECT_EQ(rows->look(2).issueLine, "Line 4: missing - add a time like 7:15 PM or 19:15");
  EXPECT_EQ(rows->field(1, GameImportDelegate::date), nullptr) << "the date is right: not blamed";
  // The rows are fixed one after the other, with a settle in between so that the list has taken in
  // the first fix before the second field is looked up.
  for (int row : {1, 2}) {
    ASSERT_NE(rows->field(row, GameImportDelegate::time), nullptr) << row;
    QLineEdit* time = rows->field(row, GameImportDelegate::time)->lineEdit();
    time->selectAll();
    QTest::keyClicks(time, "19:45");
    harness.settle();
  }
  // One row was ready and two were fixed, so all three are offered and, below, stored.
  EXPECT_EQ(screen->preview()->submitButton()->label(), "Add 3 games");
  press(*screen, "submit");
  harness.settle();
  const platform::docdb::QuerySnapshot games =
      harness.await(harness.trusted().collection("teams/t1/seasons/s1/events").get());
  ASSERT_EQ(games.docs().size(), 3u);
}

}  // namespace
}  // namespace qv::importing
