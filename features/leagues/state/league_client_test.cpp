// The league's team actions and dues roll-up through the access rules, as
// the league's admins and as others.
#include <gtest/gtest.h>

#include "backend/accounts/accounts_server.h"
#include "backend/dues/dues_server.h"
#include "backend/leagues/leagues_server.h"
#include "backend/teams/teams_server.h"
#include "features/leagues/data/leagues_fixture.h"
#include "features/leagues/state/league_game_controllers.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/state/league_summary_providers.h"
#include "features/leagues/state/league_tour_flag.h"
#include "features/leagues/state/org_team_actions.h"
#include "features/leagues/state/seed_playoffs_controller.h"
#include "platform/device/preferences_store.h"
#include "platform/functions/functions_exception.h"
#include "platform/testing/harness/provider_reads.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;

// Sets up league o1, founded by alan, with team t1 and its two players, and league o2, founded by
// otto. Each test then signs in as the person whose view or rights it checks, and the calls go to
// the installed servers.
class LeagueClientTest : public ::testing::Test {
 protected:
  LeagueClientTest()
      : harness({.serverFeatures = {&backend::accounts::installAccountsServer, &backend::teams::installTeamsServer,
                                    &backend::dues::installDuesServer, &backend::leagues::installLeaguesServer}}) {
    player = harness.signIn("pia");
    other = harness.signIn("otto");
    // Alan signs in last, so he is the current user until a test signs in someone else.
    admin = harness.signIn("alan");
    seed.organization("o1", {{"createdBy", admin}, {"teamIds", docdb::Array{docdb::Value("t1")}}});
    seed.organization("o2", {{"createdBy", other}});
    seed.team("t1", {{"name", "Otters"}, {"orgId", "o1"}, {"currentSeasonId", "s1"}});
    seed.member("t1", player, "player");
    // "mate" never signs in; this member exists so that there is a payment which is not pia's own.
    seed.member("t1", "mate", "player");
    seed.set("teams/t1/seasons/s1/paymentRequests/r1", {{"title", "Dues"},
                                                        {"amountCents", 15000},
                                                        {"createdBy", admin},
                                                        {"createdAt", seed.stamp(0)},
                                                        {"category", "league"}});
    // Of the 15000 cents each player owes, pia has paid 12000 and mate nothing, leaving 3000 and
    // 15000 open.
    pay(player, 12000);
    pay("mate", 0);
  }
  // Writes one player's payment with its paid total and, for a sum above zero, a single matching
  // entry. Zero gives an empty list, not an entry of 0. The status stays "unpaid" even after a
  // part payment, so the tests look at the amounts.
  void pay(const QString& uid, qint64 paid) {
    docdb::Array entries;
    if (paid)
      entries.push_back(
          docdb::Map{{"amountCents", paid}, {"paidAt", seed.stamp(0)}, {"markedBy", admin}, {"method", nullptr}});
    seed.set("teams/t1/seasons/s1/paymentRequests/r1/payments/" + uid, {{"uid", uid},
                                                                        {"status", "unpaid"},
                                                                        {"paidAt", nullptr},
                                                                        {"markedBy", admin},
                                                                        {"method", nullptr},
                                                                        {"amountDueCents", 15000},
                                                                        {"paidCents", paid},
                                                                        {"entries", entries}});
  }
  // Signing in comes first because the same provider has to answer by what the current user may
  // read.
  std::vector<OrgTeamPaymentSummary> rollupAs(const QString& name) {
    harness.signIn(name);
    return platform::testing::settledData(harness, orgPaymentsRollupProvider("o1"));
  }

  platform::testing::FeatureHarness harness;
  testing::LeagueSeeds seed{harness};
  // A second name for the same seeds, not another set of data.
  testing::LeagueSeeds& leagues = seed;
  QString player, other, admin;
};

// The same roll-up is read as three people, and the differences come from what each of them may
// read.
TEST_F(LeagueClientTest, TheRollupReadsEveryPaymentOnlyForTheLeaguesAdmins) {
  const std::vector<OrgTeamPaymentSummary> mine = rollupAs("alan");
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].collectedCents, 12000);
  // An admin sees both payments: 15000 - 12000 from pia plus the full 15000 from mate.
  EXPECT_EQ(mine[0].outstandingCents, 3000 + 15000);

  EXPECT_TRUE(rollupAs("otto").empty()) << "another league's owner sees none of the teams";
  // A player of the team reads the team but no one else's payment.
  const std::vector<OrgTeamPaymentSummary> own = rollupAs("pia");
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].collectedCents, 12000);
  // Mate's 15000 is missing here, so the total covers pia's own payment alone, and the unreadable
  // one does not fail the roll-up.
  EXPECT_EQ(own[0].outstandingCents, 3000);
}

// The refusals run first, while the team is still linked; the later count of one team shows that
// they changed nothing.
TEST_F(LeagueClientTest, AnAdminUnlinksATeamAndOthersAreRefused) {
  for (const char* name : {"pia", "otto"}) {
    harness.signIn(name);
    // The provider is listened to before the action, so its error can still be read after the call
    // has ended.
    const auto actions = platform::testing::keepListened(harness.container(), orgTeamActionsProvider);
    // The action answers false instead of throwing; the reason has to be taken from the state.
    EXPECT_FALSE(harness.await(harness.container().read(orgTeamActionsProvider.notifier())->unlinkTeam("o1", "t1")))
        << name;
    ASSERT_TRUE(actions.read().hasError()) << name;
    EXPECT_EQ(actions.read().error()->message(),
              QStringLiteral("[functions/permission-denied] Only league admins can do that."))
        << name;
  }
  harness.signIn("alan");
  const auto actions = platform::testing::keepListened(harness.container(), orgTeamActionsProvider);
  const auto teams = platform::testing::keepListened(harness.container(), orgTeamsProvider("o1"));
  harness.settle();
  // The list is checked before unlinking, since an empty list afterwards would prove nothing if it
  // had been empty all along.
  ASSERT_EQ(teams.read().value()->size(), 1u);
  EXPECT_TRUE(harness.await(harness.container().read(orgTeamActionsProvider.notifier())->unlinkTeam("o1", "t1")));
  harness.settle();
  EXPECT_TRUE(actions.read().value());
  // The list was subscribed before the change, so this also shows that it follows the unlinking
  // without being read anew.
  EXPECT_TRUE(teams.read().value()->empty());
}

TEST_F(LeagueClientTest, TheScheduleActionsScheduleScoreAndRemoveAGameForAdminsOnly) {
  leagues.team("t2", {{"name", "Hawks"}, {"orgId", "o1"}, {"currentSeasonId", "s1"}});
  // A league game needs two teams, so t2 is added to the league's own list as well as carrying its
  // orgId.
  harness.await(harness.trusted().doc("organizations/o1").update({{"teamIds", docdb::Array{"t1", "t2"}}}));
  seed.under("o1", "seasons", "ls1", 0, {{"name", "Spring"}});
  // The controller is fetched at each call, after the sign-in, instead of being held across the
  // change of user.
  const auto create = [&] { return harness.container().read(createLeagueGameProvider.notifier()); };
  for (const char* name : {"pia", "alan"}) {
    harness.signIn(name);
    const auto state = platform::testing::keepListened(harness.container(), createLeagueGameProvider);
    // Pia tries first and is refused, then alan makes the same request and succeeds, so the user
    // is the only difference.
    harness.await(create()->createGame("o1", "ls1", "t1", "t2", seed.now().addDays(2), "   "));
    if (QString::fromLatin1(name) == "pia") {
      ASSERT_TRUE(state.read().hasError());
      continue;
    }
    // The state must be loaded and also hold a value, as a loaded but empty state would mean that
    // nothing was created.
    ASSERT_TRUE(state.read().value() && *state.read().value());
  }
  const auto games = platform::testing::settledData(harness, orgGamesProvider("o1", "ls1"));
  // One game after two attempts: the refused one left nothing behind.
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].location, std::nullopt) << "blank: no location sent";
  const QString gameId = *games[0].id;

  const auto recorded = platform::testing::keepListened(harness.container(), recordGameResultProvider);
  // A goalless result is the edge case: both scores are 0, which must not be taken for missing
  // scores.
  harness.await(harness.container().read(recordGameResultProvider.notifier())->recordResult("o1", gameId, 0, 0));
  ASSERT_TRUE(recorded.read().value());
  EXPECT_TRUE(*recorded.read().value());
  // The games are read again, because the first list is a copy from before the result.
  const auto after = platform::testing::settledData(harness, orgGamesProvider("o1", "ls1"));
  EXPECT_TRUE(isDecided(after[0])) << "0-0 is a result";

  const auto removing = platform::testing::keepListened(harness.container(), deleteLeagueGameProvider);
  // Deleting answers with a plain bool, and the empty list that follows confirms that the game is
  // gone.
  EXPECT_TRUE(harness.await(harness.container().read(deleteLeagueGameProvider.notifier())->deleteGame(gameId, "o1")));
  EXPECT_TRUE(platform::testing::settledData(harness, orgGamesProvider("o1", "ls1")).empty());
}

TEST_F(LeagueClientTest, SeedingPlayoffsHoldsTheNewBracketForAdminsAndTheRefusalForOthers) {
  leagues.team("t2", {{"name", "Hawks"}, {"orgId", "o1"}, {"currentSeasonId", "s1"}});
  harness.await(harness.trusted().doc("organizations/o1").update({{"teamIds", docdb::Array{"t1", "t2"}}}));
  seed.under("o1", "seasons", "ls1", 0, {{"name", "Spring"}});
  for (const char* name : {"pia", "alan"}) {
    harness.signIn(name);
    const auto state = platform::testing::keepListened(harness.container(), seedPlayoffsProvider);
    // The seeds are given as t2 before t1, the reverse of the league's own list, so that a lost or
    // re-sorted order would show.
    harness.await(harness.container().read(seedPlayoffsProvider.notifier())->seedPlayoffs("o1", "ls1", {"t2", "t1"}));
    if (QString::fromLatin1(name) == "pia") {
      ASSERT_TRUE(state.read().hasError());
      continue;
    }
    ASSERT_TRUE(state.read().value() && *state.read().value());
    const auto brackets = platform::testing::settledData(harness, orgBracketsProvider("o1", "ls1"));
    // A single bracket means that pia's refused attempt created none.
    ASSERT_EQ(brackets.size(), 1u);
    // The id held in the state must be the stored bracket's, since that is how a caller finds the
    // new one.
    EXPECT_EQ(brackets[0].id, *state.read().value());
    EXPECT_EQ(brackets[0].name, QStringLiteral("Playoffs"));
    // Seeding order is kept exactly as it was passed.
    EXPECT_EQ(brackets[0].seedTeamIds, (QStringList{"t2", "t1"}));
  }
}

// The tour flag needs no server, so this runs on an in-memory store without the fixture.
TEST(LeagueTourFlag, KeptPerLeagueAndHiddenWhenTheStoreCannotBeRead) {
  const std::unique_ptr<platform::device::PreferencesStore> store = platform::device::PreferencesStore::inMemory();
  EXPECT_FALSE(hasSeenOrgTour(store.get(), "o1"));
  markOrgTourSeen(store.get(), "o1");
  EXPECT_TRUE(hasSeenOrgTour(store.get(), "o1"));
  // Marking o1 must not hide the tour for o2: the league id is part of the key.
  EXPECT_FALSE(hasSeenOrgTour(store.get(), "o2"));
  EXPECT_EQ(store->getBool("org_tour_seen_o1"), true);
  // A text is stored where a bool is expected. The flag then counts as seen, so a damaged value
  // hides the tour instead of showing it again and again.
  store->setString("org_tour_seen_o2", "damaged");
  EXPECT_TRUE(hasSeenOrgTour(store.get(), "o2"));
}

}  // namespace
}  // namespace qv::leagues
