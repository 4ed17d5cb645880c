// The players import's callable client: what it sends, what it reads back,
// end to end through the server side.
#include "features/import/data/import_functions_repository.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/core/backend.h"
#include "backend/core/server_install.h"
#include "core/records/record_errors.h"
#include "features/import/data/import_data_fixture.h"
#include "features/import/flows/players_file.h"
#include "platform/functions/functions_exception.h"
#include "platform/testing/support/error_code.h"

namespace qv::importing {
namespace {

namespace docdb = platform::docdb;

using ::testing::UnorderedElementsAre;

TEST(PlayerImportPayloadTest, TrimmedValuesAndAbsentKeysForWhatIsMissing) {
  PlayerImportRow row;
  row.playerName = " Ann Lee ";
  row.email = " Ann@Example.COM ";
  row.jerseyNumber = -3;
  row.position = "  ";
  EXPECT_EQ(playerImportPayload(row),
            (QVariantMap{{"playerName", "Ann Lee"}, {"email", "ann@example.com"}, {"jerseyNumber", -3}}));
  row.jerseyNumber.reset();
  row.position = " Wing ";
  EXPECT_EQ(playerImportPayload(row),
            (QVariantMap{{"playerName", "Ann Lee"}, {"email", "ann@example.com"}, {"position", "Wing"}}));
}

class ImportFunctionsTest : public testing::ImportDataTest {
 protected:
  ImportFunctionsRepository repository() { return ImportFunctionsRepository(harness.functions()); }
};

TEST_F(ImportFunctionsTest, OnlyReadyRowsAreInvitedAndTheCountsComeBack) {
  const auto rows = parsePlayersFile(
                        "player_name,email,jersey_number\n"
                        "Ann,ann@example.com,4\n"
                        ",nameless@example.com,\n"
                        "Bo,bo@example.com,\n"
                        "Ann twice,ANN@example.com,\n")
                        .rows;
  const ImportPlayersResult result = harness.await(repository().importTeamPlayers(rows, "t1"));
  EXPECT_EQ(result, (ImportPlayersResult{.invitedCount = 2, .skippedCount = 0}));
  QStringList invited;
  for (const docdb::Map& invite : documents("teams/t1/pendingInvites")) invited << invite.at("email").toString();
  EXPECT_THAT(invited, UnorderedElementsAre("ann@example.com", "bo@example.com"));
  EXPECT_EQ(newMails().size(), 2);
}

TEST_F(ImportFunctionsTest, ANonManagerIsRefused) {
  harness.signIn("player");
  const auto rows = parsePlayersFile("player_name,email\nAnn,ann@example.com\n").rows;
  EXPECT_EQ(platform::testing::codeOf([&] { harness.await(repository().importTeamPlayers(rows, "t1")); }),
            "permission-denied");
  EXPECT_TRUE(documents("teams/t1/pendingInvites").empty());
}

platform::async::Task<QVariantMap> countlessAnswer(backend::CallableRequest) {
  co_return QVariantMap{{"invitedCount", 3}};
}

void installCountlessAnswer(backend::ServerInstall& install) {
  install.callables.registerCallable(QStringLiteral("importTeamPlayers"), &countlessAnswer);
}

class CountlessAnswerTest : public testing::ImportDataTest {
 protected:
  CountlessAnswerTest() : ImportDataTest({&installCountlessAnswer}) {}
};

TEST_F(CountlessAnswerTest, AnAnswerWithoutBothCountsFailsTheCall) {
  const auto rows = parsePlayersFile("player_name,email\nAnn,ann@example.com\n").rows;
  const ImportFunctionsRepository functions(harness.functions());
  EXPECT_THROW(harness.await(functions.importTeamPlayers(rows, "t1")), core::TypeError);
}

}  // namespace
}  // namespace qv::importing
