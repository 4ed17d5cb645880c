// The roster export's card in its sheet: the teams line, the file saved and
// the sheet closed, an empty league's warning, a failed save's sentence.
#include "features/import/views/export_rosters_card.h"

#include "core/errors/snackbar_messenger.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/import/views/import_screens_fixture.h"
#include "platform/async/testing/fake_clock.h"

namespace qv::importing {
namespace {

namespace docdb = platform::docdb;

// Wraps the sheet's task and drops the value it ends with, so that spawn gets a plain Task<>.
platform::async::Task<> openCard(QWidget* window) {
  platform::async::Task<std::optional<QVariant>> showing =
      core::ui::showAdaptiveSheet(window, [] { return new ExportRostersCard("o1"); });
  co_await showing;
}

// Sets up league o1 with the coach as its owner, and a player who belongs to team t1. These seeds
// link no team to the league; a test sets t1's orgId when it needs the team to count.
class ExportRostersCardTest : public testing::ImportScreensTest {
 protected:
  ExportRostersCardTest() : messenger(new core::SnackbarMessenger(&harness.root(), harness.clock())) {
    seed("organizations/o1", {{"name", "Valley"}, {"createdBy", coach}, {"createdAt", docdb::Timestamp{1, 0}}});
    seed("organizations/o1/admins/" + coach, {{"uid", coach}, {"role", "owner"}, {"joinedAt", docdb::Timestamp{1, 0}}});
    seed("users/" + player, {{"email", "pia@example.com"}, {"teamIds", docdb::Array{"t1"}}});
    harness.root().resize(900, 800);
    harness.root().show();
  }
  // Starts the sheet without awaiting it, lets the pending work run, then looks for the card in
  // the topmost sheet. The result is null when no sheet is up or it holds no such card, hence the
  // ASSERT_NE in each test.
  ExportRostersCard* open() {
    platform::async::spawn(openCard(&harness.root()), "roster export sheet");
    harness.settle();
    core::ui::SheetHost* host = core::ui::SheetHost::topmost(&harness.root());
    return host ? host->findChild<ExportRostersCard*>() : nullptr;
  }
  QString snackbar() const { return messenger->current() ? messenger->current()->text : QString(); }

  core::SnackbarMessenger* messenger;
};

TEST_F(ExportRostersCardTest, ALeagueWithoutTeamsCannotExportAndOneWithPlayersSavesTheFileAndCloses) {
  ExportRostersCard* card = open();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->teamsLine(), QString::fromUtf8("All 0 teams · CSV"));
  EXPECT_FALSE(card->button()->hasAction());

  // The team joins the league while the card is open, so this also checks that the teams line and
  // the button follow the data without reopening the sheet.
  harness.await(harness.trusted().doc("teams/t1").update({{"orgId", "o1"}}));
  harness.settle();
  EXPECT_EQ(card->teamsLine(), QString::fromUtf8("All 1 team · CSV"));
  QTest::mouseClick(card->button(), Qt::LeftButton);
  harness.settle();
  ASSERT_EQ(share.files.size(), 1u);
  EXPECT_EQ(share.files[0].fileName, "league-rosters.csv");
  EXPECT_EQ(share.files[0].contentType, "text/csv");
  // The header, two member rows and the empty piece after the last line break make 4. Sorting the
  // two rows keeps the test independent of the members' order; a comma sorts before "p", so the
  // row without an e-mail comes first.
  QStringList lines = QString::fromUtf8(share.files[0].bytes).split('\n');
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines.takeFirst(), "player_name,email,jersey_number,position,team");
  EXPECT_EQ(lines.takeLast(), "") << "the last line ends too";
  lines.sort();
  EXPECT_EQ(lines, (QStringList{",,,,Otters", ",pia@example.com,,,Otters"}))
      << "no roster entries: the members, the coach without a stored e-mail";
  EXPECT_EQ(core::ui::SheetHost::topmost(&harness.root()), nullptr) << "the sheet closed";
}

TEST_F(ExportRostersCardTest, ALeagueWithNoPlayersWarnsAndAnUnreadableRosterIsReportedWithTheFixedSentence) {
  // The league has a team, so the button has an action, but no player is seeded for that team and
  // the export ends with a count of 0.
  seed("teams/t2", {{"name", "Herons"}, {"createdBy", coach}, {"createdAt", docdb::Timestamp{1, 0}}, {"orgId", "o1"}});
  ExportRostersCard* card = open();
  ASSERT_NE(card, nullptr);
  QTest::mouseClick(card->button(), Qt::LeftButton);
  harness.settle();
  EXPECT_EQ(snackbar(), "No players to export yet.");
  EXPECT_TRUE(share.files.empty());
  EXPECT_NE(core::ui::SheetHost::topmost(&harness.root()), nullptr) << "the sheet stays open";

  harness.advance(std::chrono::seconds(5));  // the warning has gone
  harness.await(harness.trusted().doc("teams/t1").update({{"orgId", "o1"}}));
  // A jersey number stored as the text "seven" makes this entry unreadable, and that one entry
  // fails the export of the whole league.
  seed("teams/t1/seasons/s1/rosterEntries/e1", {{"jerseyNumber", "seven"}});
  harness.settle();
  QTest::mouseClick(card->button(), Qt::LeftButton);
  harness.settle();
  EXPECT_EQ(snackbar(), "Couldn't build that export. Try again.");
  EXPECT_TRUE(share.files.empty()) << "nothing partial is saved";
  // The label is back from "Building…", so the failed export has left the loading state and the
  // button can start another.
  EXPECT_EQ(card->button()->label(), "Download CSV");
}

}  // namespace
}  // namespace qv::importing
