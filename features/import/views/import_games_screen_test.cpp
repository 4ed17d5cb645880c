// The games import screen offscreen: a season's file with a bad row fixed in
// place, written through the database, and the two layouts of the table.
#include "features/import/views/import_games_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSet>

#include "core/ui/fields/field_editors.h"
#include "core/ui/fields/import_cell_field.h"
#include "core/ui/fields/preview_cell.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/themed_text.h"
#include "features/import/views/game_import_tile.h"
#include "features/import/views/import_preview.h"
#include "features/import/views/import_screens_fixture.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"

namespace qv::importing {
namespace {

QByteArray seasonFile() {
  QByteArray file = "Opponent,Date,Time,Location,Home Away,Jersey\n";
  for (int i = 1; i <= 20; ++i) {
    const QByteArray date =
        i == 7 ? "10/40/2026" : QStringLiteral("2026-10-%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
    file +=
        "Team " + QByteArray::number(i) + "," + date + ",18:30,Field " + QByteArray::number(i % 3) + ",home,light\n";
  }
  return file;
}

class GamesScreenTest : public testing::ImportScreensTest {
 protected:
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
  nextFile("season.csv", seasonFile());
  press(*screen, "chooseFile");
  ASSERT_EQ(screen->tiles().size(), 20u);
  EXPECT_NE(screen->preview()->headerRow(), nullptr) << "wide: the table has its header row";
  EXPECT_EQ(screen->preview()->countsLine()->shownText(), QString::fromUtf8("19 READY · 1 NEEDS A FIX"));
  GameImportTile* bad = screen->tiles()[6];
  EXPECT_EQ(bad->issueLine()->text(), "Line 8: date doesn't parse - use YYYY-MM-DD");
  ASSERT_TRUE(bad->dateCell()->showsEditor());
  QLineEdit* date = bad->dateCell()->editor()->lineEdit();
  date->selectAll();
  QTest::keyClicks(date, "2026-10-07");
  harness.settle();
  EXPECT_EQ(screen->preview()->submitButton()->label(), "Add 20 games");

  press(*screen, "submit");
  harness.settle();
  auto* title = part<core::ui::ThemedText>(*screen, "doneTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "20 games added");
  const platform::docdb::QuerySnapshot games =
      harness.await(harness.trusted().collection("teams/t1/seasons/s1/events").get());
  ASSERT_EQ(games.docs().size(), 20u);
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

TEST_F(GamesScreenTest, NarrowRowsShowTheTimeAtTheEndAndNoHeader) {
  open(600);
  nextFile("season.csv", "opponent,date,time\nRiverside,2026-10-04,\n\"Open,2026-10-05\n");
  press(*screen, "chooseFile");
  ASSERT_EQ(screen->tiles().size(), 2u);
  EXPECT_EQ(screen->preview()->headerRow(), nullptr);
  EXPECT_EQ(screen->preview()->countsLine()->shownText(), QString::fromUtf8("1 READY · 1 NEEDS A FIX"));
  auto* time = part<core::ui::ThemedText>(*screen->tiles()[0], "timeText");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->text(), "noon") << "a blank time";
  EXPECT_FALSE(screen->tiles()[1]->dateCell()->isVisibleTo(screen)) << "a quote-error row has no date line";
  EXPECT_EQ(screen->tiles()[1]->issueLine()->text(), "Line 3: unmatched quote - fix this line in the file");
}

}  // namespace
}  // namespace qv::importing
