// The submissions' states: no count before a success, the count after, an
// error that keeps no count, nothing without a signed-in user, and the
// sentence of a games import that failed part-way.
#include <gtest/gtest.h>

#include "features/import/data/import_data_fixture.h"
#include "features/import/data/imported_games_repository.h"
#include "features/import/flows/games_file.h"
#include "features/import/flows/players_file.h"
#include "features/import/state/import_games_notifier.h"
#include "features/import/state/import_players_notifier.h"
#include "platform/state/container.h"

namespace qv::importing {
namespace {

class ImportNotifiersTest : public testing::ImportDataTest {};

TEST_F(ImportNotifiersTest, PlayersGiveTheInvitedCountOrAnErrorWithoutOne) {
  // The callback is empty because the test reads the state through the listener after each step.
  const auto listened = harness.container().listen(importPlayersProvider, [](const auto*, const auto&) {});
  auto notifier = harness.container().read(importPlayersProvider.notifier());
  const platform::state::AsyncValue<std::optional<ImportSubmitted>> first = listened.read();
  // Two optionals are nested here: the outer one says the state holds data, the inner one is the
  // count, still missing.
  ASSERT_TRUE(first.value());
  EXPECT_EQ(*first.value(), std::nullopt) << "no count before an import";

  // The import is first tried as a user for whom it is expected to fail, so the error state comes
  // before any success and must not linger after it.
  harness.signIn("player");
  const auto rows = parsePlayersFile("player_name,email\nAnn,ann@example.com\n").rows;
  harness.await(notifier->importPlayers(rows, "t1"));
  EXPECT_TRUE(listened.read().hasError());

  harness.signIn("coach");
  harness.await(notifier->importPlayers(rows, "t1"));
  const auto done = listened.read();
  ASSERT_TRUE(done.value());
  EXPECT_EQ(*done.value(), (ImportSubmitted{.count = 1}));

  // The same single row again: the address was invited by the call before, so it moves from the
  // count to the skipped ones, giving 0 and 1.
  harness.await(notifier->importPlayers(rows, "t1"));
  EXPECT_EQ(*listened.read().value(), (ImportSubmitted{.count = 0, .skipped = 1})) << "already invited";
}

TEST_F(ImportNotifiersTest, GamesWaitForASignedInUserAndCountWhatWasWritten) {
  const auto listened = harness.container().listen(importGamesProvider, [](const auto*, const auto&) {});
  auto notifier = harness.container().read(importGamesProvider.notifier());
  // Three rows, two of them ready: the second has no opponent, while the third writes its date and
  // time in another form and is still accepted.
  const auto rows =
      parseGamesFile("opponent,date,time\nRiverside,2026-10-04,18:00\n,2026-10-05,18:00\nHarbor,10/11/26,7 PM\n").rows;
  // Without a user importGames returns before loading, so the state is still the first one and no
  // event document exists.
  harness.signOut();
  harness.await(notifier->importGames(rows, "s1", "t1"));
  EXPECT_EQ(*listened.read().value(), std::nullopt) << "nothing happens";
  EXPECT_TRUE(documents("teams/t1/seasons/s1/events").empty());

  harness.signIn("coach");
  harness.await(notifier->importGames(rows, "s1", "t1"));
  EXPECT_EQ(*listened.read().value(), ImportSubmitted{.count = 2}) << "the row without an opponent stays out";
  EXPECT_EQ(documents("teams/t1/seasons/s1/events").size(), 2u);
}

TEST(ImportGamesFailureTextTest, APartlyWrittenImportSaysHowManyGamesAreThere) {
  // The partial error carries 500 written games out of 1200 and wraps the cause that stopped it;
  // only the two numbers reach the sentence.
  const platform::state::AsyncError partial{
      std::make_exception_ptr(PartialGamesImportError(500, 1200, std::make_exception_ptr(std::runtime_error("x")))),
      {}};
  EXPECT_EQ(importGamesFailureText(partial),
            "Only 500 of 1200 games were added. Check the schedule before you try again.");
  // An ordinary exception has no counts to tell, so it takes the catch-all branch and gets the
  // fixed sentence, without its own "offline" text.
  const platform::state::AsyncError other{std::make_exception_ptr(std::runtime_error("offline")), {}};
  EXPECT_EQ(importGamesFailureText(other), "Couldn't add those games. Try again.");
}

}  // namespace
}  // namespace qv::importing
