// Starting a league season: who carries forward, who leaves, what is refused.
#include "backend/leagues/season_callables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "backend/leagues/leagues_server_fixture.h"
#include "platform/async/testing/fake_clock.h"

namespace qv::backend::leagues {
namespace {

// League o1 runs season ls1 with t1, t2 and t3. The default request carries t1 and t2, so t3 is
// the one that leaves unless a test changes the list. Team t9 points at another league and serves
// as the outsider.
class StartSeasonTest : public LeaguesServerTest {
 protected:
  StartSeasonTest() {
    seed("organizations/o1", {{"name", "Metro"},
                              {"createdBy", ada},
                              {"createdAt", docdb::Timestamp{1000, 0}},
                              {"currentSeasonId", "ls1"},
                              {"teamIds", docdb::Array{docdb::Value("t1"), docdb::Value("t2"), docdb::Value("t3")}}});
    seed("organizations/o1/seasons/ls1", {{"name", "Spring"}, {"createdAt", docdb::Timestamp{1000, 0}}});
    for (const char* id : {"t1", "t2", "t3"}) {
      seed(QStringLiteral("teams/") + id,
           {{"name", id}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}, {"orgId", "o1"}});
    }
    seed("teams/t9",
         {{"name", "Rovers"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}, {"orgId", "o2"}});
  }
  // A game of the spring season, `days` from the harness's now.
  void game(const char* id, const char* home, const char* away, int days, bool played = false) {
    // Counted from the harness's clock rather than the real one, so a positive number of days is a
    // coming game and a negative one a past game on every run.
    const auto now = harness.clock().now() + std::chrono::hours(24 * days);
    docdb::Map data{{"seasonId", "ls1"},    {"homeTeamId", home},
                    {"awayTeamId", away},   {"homeTeamName", home},
                    {"awayTeamName", away}, {"startTime", docdb::Timestamp::fromTimePoint(now)},
                    {"createdBy", ada},     {"createdAt", docdb::Timestamp{1000, 0}}};
    // Both scores and the final status go in together, so the game counts as decided and must
    // survive the season change.
    if (played) {
      data.insert_or_assign("homeScore", 1);
      data.insert_or_assign("awayScore", 0);
      data.insert_or_assign("status", "finalScore");
    }
    seed(QStringLiteral("organizations/o1/games/") + id, std::move(data));
  }
  static QVariantMap request(QVariantMap changes = {}) {
    // The name is padded on purpose: tests that expect "Winter 2027" also prove that it is trimmed
    // before it is stored.
    QVariantMap request{{"orgId", "o1"}, {"name", "  Winter 2027 "}, {"teamIds", QStringList{"t1", "t2"}}};
    // Replaces or adds fields by key; a default field can be overridden this way but not left out.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) request.insert(it.key(), it.value());
    return request;
  }
  QString start(const QString& name, QVariantMap data) {
    // The sign-in stays in force after the call, so later calls in the same test run as this user
    // until another signs in.
    harness.signIn(name);
    return harness.await(harness.functions().httpsCallable("startOrgSeason").call(std::move(data)))
        .value("seasonId")
        .toString();
  }
};

TEST_F(StartSeasonTest, TheCarriedTeamsStartTheNewSeasonAndTheOthersLeaveWithTheirComingGames) {
  // Each game differs in one respect that decides its fate: g1 has the leaver t3 and is still to
  // come, g2 has t3 but was played two days ago, and g3 is to come between two carried teams. Only
  // g1 may go.
  game("g1", "t1", "t3", 2);
  game("g2", "t3", "t2", -2, true);
  game("g3", "t1", "t2", 2);
  const QString seasonId = start("bob", request({{"startDate", "2027-01-04T05:00:00.000Z"}, {"weekCount", 12}}));
  ASSERT_FALSE(seasonId.isEmpty());
  const docdb::Map season = *stored("organizations/o1/seasons/" + seasonId);
  EXPECT_EQ(season.at("name").toString(), "Winter 2027");
  EXPECT_EQ(season.at("teamIds"), docdb::Value(docdb::Array{docdb::Value("t1"), docdb::Value("t2")}));
  EXPECT_EQ(season.at("weekCount").toInteger(), 12);
  EXPECT_EQ(season.at("status").toString(), "active");
  EXPECT_EQ(stored("organizations/o1/seasons/ls1")->at("status").toString(), "completed");
  const docdb::Map league = *stored("organizations/o1");
  EXPECT_EQ(league.at("currentSeasonId").toString(), seasonId);
  EXPECT_EQ(league.at("teamIds"), docdb::Value(docdb::Array{docdb::Value("t1"), docdb::Value("t2")}));
  // Checks that the field is absent, which a stored null would not satisfy.
  EXPECT_FALSE(stored("teams/t3")->contains("orgId"));
  EXPECT_EQ(stored("teams/t1")->at("orgId").toString(), "o1");
  EXPECT_FALSE(stored("organizations/o1/games/g1")) << "a leaver's coming game is cancelled";
  EXPECT_TRUE(stored("organizations/o1/games/g2")) << "played games stay";
  EXPECT_TRUE(stored("organizations/o1/games/g3"));
}

// The carried teams run the league's new season too, with their active
// players; a team left out keeps its own season.
TEST_F(StartSeasonTest, TheCarriedTeamsStartATeamSeasonOfTheLeaguesNameWithTheirActivePlayers) {
  // Gives t1 a running season of its own with one active and one inactive player, while t2 has
  // none. The two carried teams thus cover both starting points.
  harness.await(harness.trusted().doc("teams/t1").update({{"currentSeasonId", "old"}}));
  seed("teams/t1/seasons/old", {{"name", "Spring"}, {"createdAt", docdb::Timestamp{1000, 0}}});
  seed("teams/t1/seasons/old/rosterEntries/" + cy, {{"uid", cy}, {"jerseyNumber", 7}, {"active", true}});
  seed("teams/t1/seasons/old/rosterEntries/gone", {{"uid", "gone"}, {"active", false}});
  start("bob", request());
  const QString t1Season = stored("teams/t1")->at("currentSeasonId").toString();
  ASSERT_NE(t1Season, "old");
  EXPECT_EQ(stored("teams/t1/seasons/" + t1Season)->at("name").toString(), "Winter 2027");
  const std::optional<docdb::Map> entry = stored("teams/t1/seasons/" + t1Season + "/rosterEntries/" + cy);
  ASSERT_TRUE(entry);
  // The shirt number shows that the roster entry's details are carried over, not just the player's
  // id.
  EXPECT_EQ(entry->at("jerseyNumber").toInteger(), 7);
  EXPECT_FALSE(stored("teams/t1/seasons/" + t1Season + "/rosterEntries/gone")) << "active players only";
  const QString t2Season = stored("teams/t2")->at("currentSeasonId").toString();
  EXPECT_EQ(stored("teams/t2/seasons/" + t2Season)->at("name").toString(), "Winter 2027") << "a team without a season";
  EXPECT_FALSE(stored("teams/t3")->contains("currentSeasonId")) << "a team left out starts nothing";

  // A league's first season leaves a team's own running season as it is.
  seed("organizations/o2", {{"name", "Valley"},
                            {"createdBy", ada},
                            {"createdAt", docdb::Timestamp{1000, 0}},
                            {"teamIds", docdb::Array{docdb::Value("t9")}}});
  // League o2 has no current season, so this is its first start, and t9 is already in a season of
  // its own that must stay current.
  harness.await(harness.trusted().doc("teams/t9").update({{"currentSeasonId", "own"}}));
  start("ada", {{"orgId", "o2"}, {"name", "Summer 2026"}, {"teamIds", QStringList{"t9"}}});
  EXPECT_EQ(stored("teams/t9")->at("currentSeasonId").toString(), "own");
}

TEST_F(StartSeasonTest, DroppingEveryTeamNeedsTheConfirmationAndAnEmptyLeagueDoesNot) {
  EXPECT_EQ(callCode("ada", "startOrgSeason", request({{"teamIds", QStringList{}}})), "failed-precondition");
  // The refusal comes before the transaction, so the league still names its old season.
  EXPECT_EQ(stored("organizations/o1")->at("currentSeasonId").toString(), "ls1");
  const QString seasonId = start("ada", request({{"teamIds", QStringList{}}, {"confirmDroppingAllTeams", true}}));
  EXPECT_EQ(stored("organizations/o1")->at("teamIds"), docdb::Value(docdb::Array{}));
  // The confirmed start above left the league without teams, so the same empty list now passes
  // without the flag.
  EXPECT_FALSE(start("ada", request({{"teamIds", QStringList{}}})).isEmpty()) << "no teams left to drop";
  // No start date was sent; the test accepts either way of storing that, the field missing or held
  // as null.
  EXPECT_FALSE(stored("organizations/o1/seasons/" + seasonId)->contains("startDate") &&
               stored("organizations/o1/seasons/" + seasonId)->at("startDate").type() != docdb::ValueType::Null);
}

TEST_F(StartSeasonTest, TheServerRefusesWhatTheFormWouldNotSendAndEveryoneButActiveAdmins) {
  // Each case alters one field of a request that is otherwise valid and is sent by an admin, so
  // the code it expects can only come from that field.
  const struct {
    const char* what;
    QVariantMap changes;
    const char* code;
  } cases[] = {
      {"a blank name", {{"name", "   "}}, "invalid-argument"},
      {"a team of another league", {{"teamIds", QStringList{"t1", "t9"}}}, "failed-precondition"},
      {"a team twice", {{"teamIds", QStringList{"t1", "t1"}}}, "invalid-argument"},
      {"no weeks", {{"weekCount", 0}}, "invalid-argument"},
      {"too many weeks", {{"weekCount", 100}}, "invalid-argument"},
      {"an unreadable start", {{"startDate", "soon"}}, "invalid-argument"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(callCode("ada", "startOrgSeason", request(c.changes)), QString::fromLatin1(c.code)) << c.what;
  harness.signIn("dee");
  for (const char* name : {"cy", "dee"})
    EXPECT_EQ(callCode(name, "startOrgSeason", request()), "permission-denied") << name;
  // Only the status changes, so ada is still an admin and the refusal comes from the league no
  // longer being active.
  harness.await(harness.trusted().doc("organizations/o1").update({{"status", "archived"}}));
  EXPECT_EQ(callCode("ada", "startOrgSeason", request()), "failed-precondition");
  // Checked once at the end for all the refusals above: had one of them gone through, the league
  // would name a different season.
  EXPECT_EQ(stored("organizations/o1")->at("currentSeasonId").toString(), "ls1");
}

// Two admins pressing "Start" at the same moment: both checks pass before
// either writes, and only one season may come of it.
TEST_F(StartSeasonTest, TwoStartsAtOnceMakeOneSeasonAndRefuseTheOther) {
  harness.signIn("ada");
  harness.holdCalls("startOrgSeason");
  platform::functions::HttpsCallable callable = harness.functions().httpsCallable("startOrgSeason");
  std::vector<platform::async::Task<QVariantMap>> calls;
  calls.push_back(callable.call(request({{"name", "Winter"}})));
  calls.push_back(callable.call(request({{"name", "Summer"}})));
  // Both calls must be waiting before they are released; otherwise the first could finish before
  // the second began and nothing would be tested at once.
  ASSERT_EQ(harness.heldCalls("startOrgSeason"), 2);
  harness.releaseCalls("startOrgSeason");
  QStringList outcomes;
  for (platform::async::Task<QVariantMap>& call : calls) {
    // A refused call throws when awaited, so each outcome is caught as a code and the loser
    // doesn't end the test.
    outcomes << platform::testing::codeOf([&] { harness.await(std::move(call)); });
  }
  // Either call may win, so the outcomes are sorted before they are compared.
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_EQ(outcomes, (QStringList{"failed-precondition", "ok"}));
  // Counting the stored seasons shows that the refused start left no document behind, which the
  // two codes alone would not prove.
  const docdb::QuerySnapshot seasons = harness.await(harness.trusted().collection("organizations/o1/seasons").get());
  EXPECT_EQ(seasons.size(), 2u) << "spring and one new season";
}

}  // namespace
}  // namespace qv::backend::leagues
