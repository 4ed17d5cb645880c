// Imported games: batches of 500 with one batch id and count; refused writes.
#include "features/import/data/imported_games_repository.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSet>

#include "features/import/data/import_data_fixture.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/testing/support/error_code.h"
#include "platform/testing/support/stream_recorder.h"

namespace qv::importing {
namespace {

namespace docdb = platform::docdb;

// Made now, as an import makes them: the rules date a new event by the
// server's clock.
std::vector<schedule::TeamEvent> games(int count, const QString& createdBy, core::DateTime now) {
  // Builds plain games without an id, an end time or a location, so the repository's own handling
  // of ids and absent fields shows in what is stored.
  std::vector<schedule::TeamEvent> events;
  for (int i = 0; i < count; ++i) {
    schedule::TeamEvent event;
    event.type = schedule::EventType::game;
    event.title = QStringLiteral("Game %1").arg(i);
    // Dates repeat after 200 days: game 200 starts at the same time as game 0, and a run of 1200
    // games still stays within one season's span of dates.
    event.startTime = core::DateTime::local(2026, 10, 1, 10).addDays(i % 200);
    event.createdBy = createdBy;
    event.createdAt = now;
    events.push_back(event);
  }
  return events;
}

class ImportedGamesTest : public testing::ImportDataTest {
 protected:
  ImportedGamesRepository repository() { return ImportedGamesRepository(harness.database()); }
  // Turns the fake clock's time since the epoch into microseconds, so createdAt follows the
  // harness's clock and not the machine's.
  core::DateTime now() const {
    return core::DateTime::fromMicrosecondsSinceEpoch(
        std::chrono::duration_cast<std::chrono::microseconds>(harness.clock().now().time_since_epoch()).count());
  }
  const QString events = QStringLiteral("teams/t1/seasons/s1/events");
};

TEST_F(ImportedGamesTest, TwelveHundredGamesGoInThreeBatchesUnderOneImport) {
  // The recorder has to listen and settle before the import starts. The snapshot of the still
  // untouched collection then falls before the index kept in "before" and is not counted as a
  // commit.
  platform::testing::Recorder<docdb::QuerySnapshot> commits(harness.trusted().collection(events).snapshots());
  harness.settle();
  const std::size_t before = commits.values.size();
  harness.await(repository().addImportedGames("t1", "s1", games(1200, coach, now())));

  const std::vector<docdb::Map> stored = documents(events);
  ASSERT_EQ(stored.size(), 1200u);
  QSet<QString> batchIds;
  for (const docdb::Map& game : stored) {
    batchIds.insert(game.at("importBatchId").toString());
    EXPECT_EQ(game.at("importCount").toInteger(), 1200);
    EXPECT_FALSE(game.contains("id"));
    // games() sets no end time, so this field shows how an empty optional is stored.
    EXPECT_EQ(game.at("endTime").type(), docdb::ValueType::Null) << "absent values are written as null";
  }
  // This has to be an ASSERT: the next check dereferences begin(), which an empty set does not
  // allow.
  ASSERT_EQ(batchIds.size(), 1);
  EXPECT_FALSE(harness.await(harness.trusted().doc(events + "/" + *batchIds.begin()).get()).exists())
      << "nothing is written under the batch id";
  ASSERT_GE(commits.values.size(), before);
  std::vector<std::size_t> sizes;
  // Each snapshot holds the whole collection, so the sizes add up: 500, then 500 + 500 = 1000,
  // then 1000 + 200 = 1200. A single commit of everything would give just 1200.
  for (std::size_t i = before; i < commits.values.size(); ++i) sizes.push_back(commits.values[i].docs().size());
  EXPECT_THAT(sizes, ::testing::ElementsAre(500u, 1000u, 1200u)) << "one commit after another";
}

TEST_F(ImportedGamesTest, NoGamesWriteNothing) {
  harness.await(repository().addImportedGames("t1", "s1", {}));
  EXPECT_TRUE(documents(events).empty());
}

TEST_F(ImportedGamesTest, APlayerAddsNoGames) {
  harness.signIn("player");
  // Three games fit into one batch, so the refusal hits the first batch and its own code comes
  // through, not a PartialGamesImportError.
  EXPECT_EQ(platform::testing::codeOf(
                [&] { harness.await(repository().addImportedGames("t1", "s1", games(3, player, now()))); }),
            "permission-denied")
      << "a refused first batch fails with its own error";
  EXPECT_TRUE(documents(events).empty());
}

}  // namespace
}  // namespace qv::importing
