// The demo league: what createDemoLeague fills, exitDemoLeague and the
// expiry sweep taking only demos away, and the league's demo flags no client writes (a team's: team_rules_test).
#include "backend/leagues/demo_league_callables.h"

#include <gtest/gtest.h>

#include "backend/leagues/demo_league_content.h"
#include "backend/leagues/demo_league_sweep.h"
#include "backend/leagues/leagues_server_fixture.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/functions/functions.h"

namespace qv::backend::leagues {
namespace {

using namespace std::chrono_literals;

// Sets up one real league's team beside the demos, so each test can check what is taken away and
// also what has to stay. Documents are read through the trusted database, and the getCode, setCode
// and updateCode helpers are used where the rules themselves are under test.
class DemoLeagueTest : public LeaguesServerTest {
 protected:
  DemoLeagueTest() {
    // The empty orgIds lets the tests see the demo's id appear on cy's profile and disappear again
    // when the demo ends.
    seed("users/" + cy, {{"displayName", "Cy Player"}, {"orgIds", docdb::Array{}}, {"teamIds", docdb::Array{"t1"}}});
    seed("teams/t1",
         {{"name", "Otters"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}, {"orgId", "o1"}});
  }
  // Leaves the named user signed in and returns the new league's id.
  QString startDemo(const QString& name, const QString& sport = QStringLiteral("hockey")) {
    harness.signIn(name);
    return harness.await(harness.functions().httpsCallable("createDemoLeague").call({{"sport", sport}}))
        .value("orgId")
        .toString();
  }
  // Time passing as the server lives it: a sweep ends before the next is due.
  void pass(std::chrono::minutes span) {
    // Moves in steps of kDemoSweepEvery, not in one jump. A span that is not a whole number of
    // steps runs on to the end of the last one: with a step of 15 minutes, 40 minutes would become
    // 45.
    for (std::chrono::minutes done{0}; done < span; done += kDemoSweepEvery) harness.advance(kDemoSweepEvery);
  }
  docdb::QuerySnapshot list(const QString& path) { return harness.await(harness.trusted().collection(path).get()); }
  // The profile has to exist, since the stored document is dereferenced without a check.
  QStringList orgIdsOf(const QString& uid) {
    const docdb::Map user = *stored("users/" + uid);
    QStringList ids;
    for (const docdb::Value& id : user.at("orgIds").toArray()) ids << id.toString();
    return ids;
  }
  QStringList teamIdsOf(const QString& orgId) {
    const docdb::Map league = *stored("organizations/" + orgId);
    QStringList ids;
    for (const docdb::Value& id : league.at("teamIds").toArray()) ids << id.toString();
    return ids;
  }
};

TEST_F(DemoLeagueTest, ADemoHoldsTeamsRostersAScheduleAndResultsAndTheCallerOwnsIt) {
  // Read before the call because the expiry below is compared exactly: it has to be this moment
  // plus kDemoLifetime.
  const auto started = harness.clock().now();
  const QString orgId = startDemo("cy", "soccer");
  ASSERT_FALSE(orgId.isEmpty());
  const docdb::Map league = *stored("organizations/" + orgId);
  EXPECT_TRUE(league.at("demo").toBool());
  EXPECT_EQ(league.at("sport").toString(), "soccer");
  EXPECT_EQ(league.at("ownerUid").toString(), cy);
  EXPECT_EQ(league.at("demoExpiresAt").toTimestamp(), docdb::Timestamp::fromTimePoint(started + kDemoLifetime));
  EXPECT_EQ(stored("organizations/" + orgId + "/admins/" + cy)->at("role").toString(), "owner");
  EXPECT_EQ(orgIdsOf(cy), QStringList{orgId});

  const QStringList teams = teamIdsOf(orgId);
  // An assertion, since the loop below would otherwise pass without checking anything if the list
  // were empty.
  ASSERT_EQ(teams.size(), kDemoTeamCount);
  const QString seasonId = league.at("currentSeasonId").toString();
  EXPECT_TRUE(stored("organizations/" + orgId + "/seasons/" + seasonId));
  for (const QString& teamId : teams) {
    const docdb::Map team = *stored("teams/" + teamId);
    EXPECT_TRUE(team.at("demo").toBool());
    EXPECT_EQ(team.at("orgId").toString(), orgId);
    const QString teamSeason = team.at("currentSeasonId").toString();
    EXPECT_EQ(list("teams/" + teamId + "/members").docs().size(), size_t(kDemoRosterSize));
    EXPECT_EQ(list("teams/" + teamId + "/seasons/" + teamSeason + "/rosterEntries").docs().size(),
              size_t(kDemoRosterSize));
    // Each of the six teams meets the five others once, so its own season holds five events.
    EXPECT_EQ(list("teams/" + teamId + "/seasons/" + teamSeason + "/events").docs().size(), 5u) << "one game a round";
  }
  int decided = 0;
  const docdb::QuerySnapshot games = list("organizations/" + orgId + "/games");
  // Six teams with five games each make thirty places, two to a game, hence fifteen games.
  EXPECT_EQ(games.docs().size(), 15u) << "every team plays every other once";
  for (const docdb::DocumentSnapshot& game : games.docs()) {
    // Games still to be played have no score to compare, so only the finished ones are followed to
    // the team's own event.
    if (game.data().at("status").toString() != "finalScore") continue;
    ++decided;
    EXPECT_EQ(game.data().at("homeScore").type(), docdb::ValueType::Integer);
    EXPECT_LT(game.data().at("startTime").toTimestamp(), docdb::Timestamp::fromTimePoint(started));
    // The event is found as a team's own schedule would find it: the team's current season, then
    // the event id stored on the league game. A wrong link fails here even if both documents
    // exist.
    const QString awayTeam = game.data().at("awayTeamId").toString();
    const std::optional<docdb::Map> awayEntry =
        stored("teams/" + awayTeam + "/seasons/" + stored("teams/" + awayTeam)->at("currentSeasonId").toString() +
               "/events/" + game.data().at("awayEventId").toString());
    ASSERT_TRUE(awayEntry);
    EXPECT_EQ(awayEntry->at("teamScore"), game.data().at("awayScore")) << "the away side's result, its own first";
    EXPECT_EQ(awayEntry->at("opponentScore"), game.data().at("homeScore"));
  }
  // Three rounds of three games each.
  EXPECT_EQ(decided, 9) << "three rounds played";

  // The owner's client reads the league through the rules.
  EXPECT_EQ(getCode("cy", "organizations/" + orgId), "ok");
  EXPECT_EQ(getCode("bob", "organizations/" + orgId), "permission-denied");
}

// A sport the server does not know and a missing sport are refused alike.
TEST_F(DemoLeagueTest, AnUnknownSportOrASignedOutCallerStartsNothing) {
  EXPECT_EQ(callCode("cy", "createDemoLeague", {{"sport", "curling"}}), "invalid-argument");
  EXPECT_EQ(callCode("cy", "createDemoLeague", {}), "invalid-argument");
  harness.signOut();
  // callCode takes a user's name, so the signed-out call is made directly and its error read with
  // codeOf.
  EXPECT_EQ(platform::testing::codeOf([&] {
              harness.await(harness.functions().httpsCallable("createDemoLeague").call({{"sport", "hockey"}}));
            }),
            "unauthenticated");
  EXPECT_EQ(list("organizations").docs().size(), 1u) << "only o1";
}

// The refused calls come first and both leagues are checked after them, so the later removal can
// only be the work of the one accepted call.
TEST_F(DemoLeagueTest, ExitingTakesTheDemoAwayWhileARealLeagueIsRefused) {
  const QString orgId = startDemo("cy");
  const QStringList teams = teamIdsOf(orgId);
  // A real team linked into the demo, and a real league the caller runs.
  seed("teams/real", {{"name", "Real"}, {"createdBy", cy}, {"createdAt", docdb::Timestamp{1000, 0}}, {"orgId", orgId}});

  EXPECT_EQ(callCode("bob", "exitDemoLeague", {{"orgId", orgId}}), "permission-denied") << "not in the demo";
  EXPECT_EQ(callCode("ada", "exitDemoLeague", {{"orgId", "o1"}}), "failed-precondition") << "a real league";
  // The same league gives two codes: ada runs o1 and is told it is no demo, while cy has no role
  // there and is refused before that matters.
  EXPECT_EQ(callCode("cy", "exitDemoLeague", {{"orgId", "o1"}}), "permission-denied");
  EXPECT_EQ(callCode("cy", "exitDemoLeague", {{"orgId", "../o1"}}), "invalid-argument");
  EXPECT_TRUE(stored("organizations/o1"));
  EXPECT_TRUE(stored("organizations/" + orgId));

  EXPECT_EQ(callCode("cy", "exitDemoLeague", {{"orgId", orgId}}), "ok");
  EXPECT_FALSE(stored("organizations/" + orgId));
  // Games and admins are documents of their own below the league, so their removal is checked
  // apart from the league document's.
  EXPECT_TRUE(list("organizations/" + orgId + "/games").docs().empty());
  EXPECT_TRUE(list("organizations/" + orgId + "/admins").docs().empty());
  for (const QString& teamId : teams) {
    EXPECT_FALSE(stored("teams/" + teamId));
    EXPECT_TRUE(list("teams/" + teamId + "/members").docs().empty());
  }
  EXPECT_TRUE(orgIdsOf(cy).isEmpty());
  // The link to the demo alone does not doom a team. This one has the demo's orgId but no demo
  // flag, so it only loses the link.
  EXPECT_FALSE(stored("teams/real")->contains("orgId")) << "the real team stays, out of the demo";
  EXPECT_TRUE(stored("organizations/o1"));
  EXPECT_TRUE(stored("teams/t1"));
  // A second exit finds no league to check a role in, so it reports "not-found" instead of
  // succeeding quietly.
  EXPECT_EQ(callCode("cy", "exitDemoLeague", {{"orgId", orgId}}), "not-found") << "already gone";
}

// The second demo starts an hour before the first expires. The 45 and 15 minutes that follow bring
// the clock to the first one's expiry, while the second still has nearly its whole lifetime left.
TEST_F(DemoLeagueTest, TheSweepTakesOnlyDemosWhoseTimeIsUp) {
  const QString early = startDemo("cy");
  pass(kDemoLifetime - 1h);
  const QString late = startDemo("ada");
  // A real league carrying a past expiry, as a damaged or hostile write
  // might leave it, is not a demo.
  harness.await(harness.trusted().doc("organizations/o1").update({{"demoExpiresAt", docdb::Timestamp{1000, 0}}}));

  pass(45min);
  EXPECT_TRUE(stored("organizations/" + early)) << "a sweep sees it only once it expired";
  pass(15min);
  EXPECT_FALSE(stored("organizations/" + early));
  // The sweep clears the owner's profile as exiting does, so no orgIds entry is left pointing at a
  // removed league.
  EXPECT_TRUE(orgIdsOf(cy).isEmpty());
  EXPECT_TRUE(stored("organizations/" + late));
  EXPECT_TRUE(stored("organizations/o1"));
  EXPECT_TRUE(stored("teams/t1"));
}

TEST_F(DemoLeagueTest, TheSweepRunsAtStartAndReadsExpiryFromAnInjectedClock) {
  const QString orgId = startDemo("cy");
  // This clock starts at the demo's expiry while the harness's own clock stays behind, so the
  // removal can only come from a sweep that reads the clock it was given.
  platform::async::FakeClock clock(harness.clock().now() + kDemoLifetime);
  // Declared after the clock, so it is destroyed before the clock it was built with.
  const DemoLeagueSweep sweep(harness.trusted(), clock);
  // Lets work that is already due run without moving the time; settle then waits for the removal
  // to finish.
  clock.advance(0ms);
  harness.settle();
  EXPECT_FALSE(stored("organizations/" + orgId)) << "swept once at start, before any interval";
  EXPECT_EQ(clock.pendingTimers(), 1) << "the next sweep is due";
}

// Covers changing the flags on a demo, setting one on a real league and creating a league that
// already has one. The expiry tried here, 9,999,999,999 seconds, lies in the year 2286 and would
// keep the demo almost for good.
TEST_F(DemoLeagueTest, NoClientWritesTheDemoFlags) {
  const QString orgId = startDemo("cy");
  EXPECT_EQ(updateCode("cy", "organizations/" + orgId, {{"demo", false}}), "permission-denied");
  EXPECT_EQ(updateCode("cy", "organizations/" + orgId, {{"demoExpiresAt", docdb::Timestamp{9'999'999'999, 0}}}),
            "permission-denied");
  EXPECT_EQ(updateCode("ada", "organizations/o1", {{"demo", true}}), "permission-denied") << "even the owner";
  EXPECT_EQ(setCode("cy", "organizations/mine", {{"name", "Mine"}, {"createdBy", cy}, {"demo", true}}),
            "permission-denied");
  // After the refusals the stored flag is still true, so the league remains one that can be exited
  // and swept.
  EXPECT_TRUE(stored("organizations/" + orgId)->at("demo").toBool());
}

}  // namespace
}  // namespace qv::backend::leagues
