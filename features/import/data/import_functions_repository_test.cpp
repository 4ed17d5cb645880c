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
#include "features/import/flows/teams_file.h"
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
  // A negative number shows that the payload passes the jersey number on without checking its
  // range.
  row.jerseyNumber = -3;
  row.position = "  ";
  EXPECT_EQ(playerImportPayload(row),
            (QVariantMap{{"playerName", "Ann Lee"}, {"email", "ann@example.com"}, {"jerseyNumber", -3}}));
  // Swaps the two optional values, so each is seen once as present and once as an absent key.
  row.jerseyNumber.reset();
  row.position = " Wing ";
  EXPECT_EQ(playerImportPayload(row),
            (QVariantMap{{"playerName", "Ann Lee"}, {"email", "ann@example.com"}, {"position", "Wing"}}));
}

TEST(TeamImportPayloadTest, ACreatedAnywayRowIsSentLikeAReadyOneAndBlanksAreLeftOut) {
  TeamImportRow row;
  row.teamName = " Hawks ";
  row.captainEmail = " Casey@Example.COM ";
  row.captainName = "   ";
  row.division = " Adult A ";
  // Marks the row as a duplicate of an existing team. Neither this id nor the resolution may
  // appear in the payload, as the exact map comparison shows.
  row.existingTeamId = "t9";
  row.resolution = DuplicateResolution::createAnyway;
  EXPECT_EQ(teamImportPayload(row),
            (QVariantMap{{"teamName", "Hawks"}, {"captainEmail", "casey@example.com"}, {"division", "Adult A"}}));
}

class ImportFunctionsTest : public testing::ImportDataTest {
 protected:
  ImportFunctionsRepository repository() { return ImportFunctionsRepository(harness.functions()); }
};

TEST_F(ImportFunctionsTest, OnlyReadyRowsAreInvitedAndTheCountsComeBack) {
  // Only Ann and Bo are ready. The second row has no name, and the last repeats Ann's address in
  // another case.
  const auto rows = parsePlayersFile(
                        "player_name,email,jersey_number\n"
                        "Ann,ann@example.com,4\n"
                        ",nameless@example.com,\n"
                        "Bo,bo@example.com,\n"
                        "Ann twice,ANN@example.com,\n")
                        .rows;
  const ImportPlayersResult result = harness.await(repository().importTeamPlayers(rows, "t1"));
  // A skippedCount of 0 shows that the two unready rows were held back by the client and never
  // reached the server.
  EXPECT_EQ(result, (ImportPlayersResult{.invitedCount = 2, .skippedCount = 0}));
  QStringList invited;
  for (const docdb::Map& invite : documents("teams/t1/pendingInvites")) invited << invite.at("email").toString();
  // Compared without regard to order, since the query asks for none.
  EXPECT_THAT(invited, UnorderedElementsAre("ann@example.com", "bo@example.com"));
  // One mail for each invite; mail from the fixture's setup is not counted.
  EXPECT_EQ(newMails().size(), 2);
}

TEST_F(ImportFunctionsTest, ANonManagerIsRefused) {
  // Takes over from the coach, whom the fixture signed in last.
  harness.signIn("player");
  const auto rows = parsePlayersFile("player_name,email\nAnn,ann@example.com\n").rows;
  EXPECT_EQ(platform::testing::codeOf([&] { harness.await(repository().importTeamPlayers(rows, "t1")); }),
            "permission-denied");
  // Checks that the refusal came before any invite was stored.
  EXPECT_TRUE(documents("teams/t1/pendingInvites").empty());
}

TEST_F(ImportFunctionsTest, TeamsThatCreateATeamAreSentAndAdminsAloneMayImport) {
  seed("organizations/o1", {{"name", "Valley"},
                            {"createdBy", coach},
                            {"ownerUid", coach},
                            {"createdAt", docdb::Timestamp{1, 0}},
                            {"teamIds", docdb::Array{"t1"}}});
  // Only the coach gets an admin document. The player is a member of t1 but has no role in the
  // organization, so the first import below is refused.
  seed("organizations/o1/admins/" + coach, {{"uid", coach}, {"role", "owner"}, {"joinedAt", docdb::Timestamp{1, 0}}});
  // One row of each kind: Otters matches the league's t1 despite the capital, Herons is new, and
  // Egrets has an unusable e-mail.
  std::vector<TeamImportRow> rows =
      parseTeamsFile("team_name,captain_email\nOtters,a@example.com\nHerons,b@example.com\nEgrets,nope\n",
                     leagueTeamIndex({{"otters", "t1"}}))
          .rows;
  harness.signIn("player");
  EXPECT_EQ(platform::testing::codeOf([&] { harness.await(repository().importOrgTeams("o1", rows)); }),
            "permission-denied");
  harness.signIn("coach");
  EXPECT_EQ(harness.await(repository().importOrgTeams("o1", rows)),
            (ImportTeamsResult{.created = 1, .invited = 1, .skipped = 0}))
      << "the skipped Otters and the Egrets to fix are not sent";
  // The same Otters row, left out of the call above, is now sent because its resolution has
  // changed. It is passed alone, so Herons is not created a second time.
  rows[0].resolution = DuplicateResolution::createAnyway;
  EXPECT_EQ(harness.await(repository().importOrgTeams("o1", {rows[0]})).created, 1) << "created anyway";
  // One invite for Herons and one for Otters, so the refused call left none behind.
  EXPECT_EQ(documents("organizations/o1/pendingInvites").size(), 2u);
}

// Leaves out skippedCount, so reading the first count works and the second one throws.
platform::async::Task<QVariantMap> countlessAnswer(backend::CallableRequest) {
  co_return QVariantMap{{"invitedCount", 3}};
}

// The 1.0 is a double and is accepted as a count, which leaves the absent skippedCount as the only
// reason to fail.
platform::async::Task<QVariantMap> teamsWithoutSkipped(backend::CallableRequest) {
  co_return QVariantMap{{"createdCount", 1}, {"invitedCount", 1.0}};
}

// Registers the stubs under the very names the repository calls, so its requests end up here.
void installCountlessAnswer(backend::ServerInstall& install) {
  install.callables.registerCallable(QStringLiteral("importTeamPlayers"), &countlessAnswer);
  install.callables.registerCallable(QStringLiteral("importOrgTeams"), &teamsWithoutSkipped);
}

class CountlessAnswerTest : public testing::ImportDataTest {
 protected:
  // Replaces the default features, so the real import server is not installed alongside stubs of
  // the same names. The fixture's seeds are written directly and do not need those features.
  CountlessAnswerTest() : ImportDataTest({&installCountlessAnswer}) {}
};

TEST_F(CountlessAnswerTest, AnAnswerWithoutBothCountsFailsTheCall) {
  const auto rows = parsePlayersFile("player_name,email\nAnn,ann@example.com\n").rows;
  const ImportFunctionsRepository functions(harness.functions());
  EXPECT_THROW(harness.await(functions.importTeamPlayers(rows, "t1")), core::TypeError);
  // With an empty league index Hawks has no duplicate. The organization o1 is not seeded, which
  // does not matter because the stub ignores its request.
  const auto teams = parseTeamsFile("team_name,captain_email\nHawks,a@example.com\n", {}).rows;
  EXPECT_THROW(harness.await(functions.importOrgTeams("o1", teams)), core::TypeError) << "no skippedCount";
}

}  // namespace
}  // namespace qv::importing
