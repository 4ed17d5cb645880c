// The pipeline of an import screen: counts and the change a fix or a
// removal reports, kept without re-checking every row.
#include "features/import/state/import_pipeline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "features/import/flows/players_file.h"

namespace qv::importing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Loads a five-row roster in which rows 0, 1 and 4 share one e-mail once case is ignored, so
// fixing or removing row 0 forces the later repeats to point elsewhere.
class PipelineOfPlayers : public ::testing::Test {
 protected:
  PipelineOfPlayers() {
    pipeline.onChanged = [this] { ++changes; };
    // parser() gives the worker's half; the trailing () below runs what it returns, which stores
    // the rows. That store calls onChanged and raises the version from 1 to 2, so each test starts
    // with changes at 1.
    const ImportFileParse parse = pipeline.parser();
    // Lines 2-6: Ann, a repeat of Ann, no name, Bo, a second repeat of Ann.
    parse({.name = "roster.csv",
           .text = "player_name,email\nAnn,ann@x.io\nAnn B,ANN@x.io\n,cy@x.io\nBo,bo@x.io\nAnn C,ann@x.io\n"})();
  }
  // Compares the counters, which a fix or a removal adjusts row by row, with a fresh count over
  // the rows; a missed decrement or increment shows up here.
  void expectCountsOfTheRows() {
    for (const ImportRowStatus status : {ImportRowStatus::ready, ImportRowStatus::needsFix}) {
      EXPECT_EQ(pipeline.countWithStatus(status), countRowsWithStatus(pipeline.rows(), status));
    }
  }

  ImportPipeline<PlayerImportRow> pipeline{&readPlayersFile, [] { return playerRowChecks({}); }};
  int changes = 0;
};

TEST_F(PipelineOfPlayers, AFixReportsTheRowsItChangedAndKeepsTheCounts) {
  ASSERT_EQ(pipeline.rowCount(), 5);
  EXPECT_EQ(pipeline.countWithStatus(ImportRowStatus::ready), 2);
  const std::uint64_t shown = pipeline.version();
  EXPECT_EQ(pipeline.changeSince(shown)->changed.size(), 0u) << "nothing since";

  PlayerImportRow first = pipeline.rows()[0];
  first.email = QStringLiteral("ann.a@x.io");
  pipeline.replaceRow(0, first);
  EXPECT_EQ(changes, 2);
  const std::optional<ImportRowsChange> change = pipeline.changeSince(shown);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->removed, std::nullopt);
  EXPECT_THAT(change->changed, UnorderedElementsAre(0, 1, 4)) << "the fix and the rows of the key it left";
  EXPECT_EQ(pipeline.rows()[1].duplicateOfLine, std::nullopt);
  EXPECT_EQ(pipeline.rows()[4].duplicateOfLine, 3);
  // Rows 0, 1 and 3 are ready: Ann under her new address, Ann B as the first holder of the old
  // one, and Bo.
  EXPECT_EQ(pipeline.countWithStatus(ImportRowStatus::ready), 3);
  expectCountsOfTheRows();
  // The version went from 2 to 3 and only the last step is kept, so a list still at version 1 gets
  // no change to apply.
  EXPECT_EQ(pipeline.changeSince(shown - 1), std::nullopt) << "two steps behind: every row";
}

TEST_F(PipelineOfPlayers, ARemovalReportsItsIndexThenTheRowsThatPointElsewhere) {
  const std::uint64_t shown = pipeline.version();
  pipeline.removeRow(0);
  const std::optional<ImportRowsChange> change = pipeline.changeSince(shown);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->removed, 0);
  EXPECT_THAT(change->changed, UnorderedElementsAre(0, 3)) << "indices after the removal";
  EXPECT_EQ(pipeline.rows()[0].duplicateOfLine, std::nullopt);
  EXPECT_EQ(pipeline.rows()[3].duplicateOfLine, 3);
  EXPECT_THAT(pipeline.keys(), ElementsAre("3", "4", "5", "6"));
  expectCountsOfTheRows();
}

TEST_F(PipelineOfPlayers, ARecheckOrANewFileIsEveryRow) {
  std::uint64_t shown = pipeline.version();
  pipeline.setChecks([] { return playerRowChecks({.invitedEmails = {"bo@x.io"}}); });
  // setChecks alone leaves the rows as they are. The recheck is a single version step, yet it
  // clears the last change, so even a list one step behind must take every row.
  pipeline.recheck();
  EXPECT_EQ(pipeline.changeSince(shown), std::nullopt);
  EXPECT_TRUE(pipeline.rows()[3].alreadyInvited);
  expectCountsOfTheRows();

  shown = pipeline.version();
  pipeline.startOver();
  EXPECT_EQ(pipeline.changeSince(shown), std::nullopt);
  EXPECT_EQ(pipeline.rowCount(), 0);
  EXPECT_EQ(pipeline.countWithStatus(ImportRowStatus::ready), 0);
}

}  // namespace
}  // namespace qv::importing
