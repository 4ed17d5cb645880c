// The teams one manages as league candidates, and moving teams into a new
// league, against the teams' and leagues' server sides.
#include <gtest/gtest.h>

#include "backend/accounts/accounts_server.h"
#include "backend/leagues/leagues_server.h"
#include "backend/teams/teams_server.h"
#include "core/log/app_logger.h"
#include "core/services/logger_provider.h"
#include "core/services/preferences_service.h"
#include "features/leagues/data/leagues_fixture.h"
#include "features/leagues/state/team_links/league_team_providers.h"
#include "features/leagues/state/team_links/team_migration_controllers.h"
#include "platform/functions/functions_exception.h"
#include "platform/state/container.h"
#include "platform/testing/harness/provider_reads.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;

// Every test starts with dee signed in on a harness of its own. myTeams seeds her teams,
// managedNames reads what myManagedTeamsProvider makes of them, and move runs a whole migration;
// orgIdOf and storedMove then look at the server's documents and at the device's preferences, so a
// test can compare both with the state the controller reports.
class TeamLinksStateTest : public ::testing::Test {
 protected:
  TeamLinksStateTest()
      : harness({.serverFeatures = {&backend::accounts::installAccountsServer, &backend::teams::installTeamsServer,
                                    &backend::leagues::installLeaguesServer},
                 .overrides = {core::inAppLoggerProvider.overrideWithValue(&core::AppLogger::instance())}}) {
    dee = harness.signIn("dee");
  }
  // dee's teams: each name with dee's role on it and its league, if any.
  void myTeams(std::vector<std::tuple<QString, const char*, std::optional<QString>>> teams) {
    // A team is seeded in three places: its own document, dee's member document carrying her role,
    // and the teamIds list on her user document. The name makes the id, so "Hawks" is t_Hawks in
    // the tests below.
    docdb::Array ids;
    for (const auto& [name, role, orgId] : teams) {
      const QString id = "t_" + name;
      docdb::Map extra{{"name", name}};
      if (orgId) extra.insert_or_assign("orgId", *orgId);
      seed.team(id, std::move(extra));
      seed.member(id, dee, role);
      ids.push_back(id);
    }
    // The user document is written last, so the teams it lists already exist with their members.
    seed.user(dee, {{"displayName", "Dee"}, {"teamIds", ids}});
    harness.settle();
  }
  QStringList managedNames() {
    // The subscription lasts until the method returns, so the provider stays listened to while
    // settling lets its future finish.
    const auto listened = platform::testing::keepListened(harness.container(), myManagedTeamsProvider);
    harness.settle();
    const auto value = harness.container().read(myManagedTeamsProvider);
    // A fatal assertion cannot be used in a method that returns a value, so a failed read is
    // recorded here and an empty list is returned.
    EXPECT_TRUE(value.value()) << (value.hasError() ? value.error()->message().toStdString() : "still loading");
    QStringList names;
    if (value.value())
      for (const LeagueTeamCandidate& candidate : *value.value()) names << candidate.team.name;
    return names;
  }
  // Moves dee's teams in `teamIds` into a new league "Valley"; the state after.
  platform::state::AsyncValue<std::optional<QString>> move(QStringList teamIds) {
    // Held for the whole move, so the controller that starts it and the state read at the end
    // belong to the same provider instance.
    const auto listened = platform::testing::keepListened(harness.container(), migrateTeamsToLeagueProvider);
    auto controller = harness.container().read(migrateTeamsToLeagueProvider.notifier());
    harness.await(controller->startMove("Valley", teams::TeamSport::soccer, "#1F5FA8", std::move(teamIds)));
    // Copied out while the subscription still holds the controller; it is set even when the move
    // ends in an error, provided the league was created.
    movedInto = controller->movedInto();
    return listened.read();
  }
  QString orgIdOf(const QString& teamId) {
    const docdb::DocumentSnapshot team = seed.get("teams/" + teamId);
    const docdb::Value* value = team.get("orgId");
    return value ? value->toString() : QStringLiteral("<none>");
  }
  // The message the user reads (a callable-style error's own).
  static QString messageOf(const platform::state::AsyncValue<std::optional<QString>>& state) {
    // An exception pointer reveals its type only by being rethrown. The state must hold an error,
    // so callers assert hasError() first.
    try {
      std::rethrow_exception(state.error()->exception);
    } catch (const platform::functions::FunctionsException& error) {
      return error.message();
    } catch (...) {
      return QStringLiteral("<not a callable-style error>");
    }
  }
  QString storedMove() {
    return harness.container().read(core::appPreferences()).getStringPreference(kPendingTeamMigrationKey);
  }

  // Declared before seed, which is built from it; members are initialised in the order of their
  // declaration.
  platform::testing::FeatureHarness harness;
  testing::LeagueSeeds seed{harness};
  QString dee;
  std::optional<QString> movedInto;
};

// Captain and player are both outside the admin and coach roles that make a team a candidate.
TEST_F(TeamLinksStateTest, ACaptainManagesNoTeam) {
  myTeams({{"Hawks", "captain", std::nullopt}, {"Owls", "player", std::nullopt}});
  EXPECT_EQ(managedNames(), QStringList{});
}

// Apex would come first by name alone, but it belongs to a league and so follows Bears and hawks.
// Once Owls joins the list, hawks before Owls shows that case is ignored: compared by character
// code, the capital O would sort first.
TEST_F(TeamLinksStateTest, ManagedTeamsInNoLeagueComeFirstInNameOrderWhateverTheCase) {
  seed.organization("o2", {{"name", "Rival"}});
  myTeams({{"hawks", "coach", std::nullopt},
           {"Apex", "admin", QString("o2")},
           {"Bears", "admin", std::nullopt},
           {"Owls", "captain", std::nullopt},
           {"comets", "coach", QString("o2")}});
  EXPECT_EQ(managedNames(), (QStringList{"Bears", "hawks", "Apex", "comets"}));

  // A role that changes moves the team in or out of the list.
  seed.member("t_Owls", dee, "coach");
  harness.settle();
  EXPECT_EQ(managedNames(), (QStringList{"Bears", "hawks", "Owls", "Apex", "comets"}));
}

// Hawks fails because dee is only a player there, and it is put first on purpose: Owls and Bears
// can be linked only if the loop goes on after a failure.
TEST_F(TeamLinksStateTest, AMoveLinksEveryTeamItCanAndCountsTheOthers) {
  myTeams({{"Hawks", "player", std::nullopt}, {"Owls", "coach", std::nullopt}, {"Bears", "admin", std::nullopt}});
  const auto state = move({"t_Hawks", "t_Owls", "t_Bears"});
  ASSERT_TRUE(state.hasError());
  EXPECT_EQ(messageOf(state), "1 team could not be added automatically - add them from league settings.");
  ASSERT_TRUE(movedInto);
  EXPECT_EQ(seed.get("organizations/" + *movedInto).get("name")->toString(), "Valley");
  EXPECT_EQ(orgIdOf("t_Hawks"), "<none>") << "a player cannot bring the team";
  EXPECT_EQ(orgIdOf("t_Owls"), *movedInto) << "the first failure stops nothing";
  EXPECT_EQ(orgIdOf("t_Bears"), *movedInto);
  EXPECT_EQ(storedMove(), QString()) << "the pending move is removed";
  EXPECT_EQ(harness.container().read(pendingTeamMigrationProvider), std::nullopt);

  // Hawks still refuses and t_gone has no document, so two failures give the plural message.
  const auto twice = move({"t_Hawks", "t_gone"});
  ASSERT_TRUE(twice.hasError());
  EXPECT_EQ(messageOf(twice), "2 teams could not be added automatically - add them from league settings.");
  EXPECT_EQ(storedMove(), QString());
}

TEST_F(TeamLinksStateTest, AMoveWithEveryTeamLinkedHoldsTheNewLeague) {
  myTeams({{"Owls", "coach", std::nullopt}});
  const auto state = move({"t_Owls"});
  // Two levels are checked: the state must hold data, and the optional inside it must hold an id,
  // since the state before any move is data with no id.
  ASSERT_TRUE(state.value() && *state.value()) << (state.hasError() ? state.error()->message().toStdString() : "");
  EXPECT_EQ(orgIdOf("t_Owls"), **state.value());
  EXPECT_EQ(storedMove(), QString());
}

TEST_F(TeamLinksStateTest, AStoredMoveIsReadOnceAndAMalformedOneReadsAsNone) {
  harness.container().read(core::appPreferences()).setStringPreference(kPendingTeamMigrationKey, "{not json");
  {
    // The inner scope drops this subscription at its end, and the settling after it lets the
    // provider go. The next subscription then builds afresh and reads the second stored text
    // instead of keeping the first result.
    const auto listened = platform::testing::keepListened(harness.container(), pendingTeamMigrationProvider);
    EXPECT_EQ(listened.read(), std::nullopt);
    EXPECT_EQ(storedMove(), "{not json") << "reading removes nothing";
  }
  harness.settle();
  harness.container()
      .read(core::appPreferences())
      .setStringPreference(kPendingTeamMigrationKey, R"({"orgId":"o9","teamIds":["t1",3]})");
  const auto listened = platform::testing::keepListened(harness.container(), pendingTeamMigrationProvider);
  // The number 3 among the team ids is dropped, while the league id and "t1" are kept.
  EXPECT_EQ(listened.read(), (PendingTeamMigration{"o9", {"t1"}}));
}

}  // namespace
}  // namespace qv::leagues
