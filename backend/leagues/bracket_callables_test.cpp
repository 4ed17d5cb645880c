// Seeding a bracket and carrying its winners on as results are recorded.
#include "backend/leagues/bracket_callables.h"

#include <gtest/gtest.h>

#include "backend/leagues/leagues_server_fixture.h"
#include "platform/docdb/query.h"

namespace qv::backend::leagues {
namespace {

// The helpers follow one route: seedBracket creates a bracket through the callable, record enters
// a result for the game at a round and slot, and games turns the stored games into short text
// lines to compare. A test can therefore name games by position and never needs the generated ids.
// Rounds and slots count from 0, and the winners of slots 2n and 2n+1 meet in slot n of the next
// round.
class BracketsTest : public LeaguesServerTest {
 protected:
  // Teams t1 to t8 carry orgId o1 and are listed in that league's teamIds. The array is filled in
  // the same loop as the team documents, so the two sides of the link agree.
  BracketsTest() {
    docdb::Array teamIds;
    for (int n = 1; n <= 8; ++n) {
      const QString id = "t" + QString::number(n);
      teamIds.push_back(docdb::Value(id));
      team(id, "Team " + QString::number(n), "o1");
    }
    // The outsider: its orgId is o2 and o1 does not list it, so a request that seeds it into o1
    // has to be refused.
    team("t9", "Rovers", "o2");
    seed("organizations/o1",
         {{"name", "Metro"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}, {"teamIds", teamIds}});
    // The season starts without a championTeamId, which the champion check below relies on to tell
    // "never set" from "set to null".
    seed("organizations/o1/seasons/ls1", {{"name", "Spring"}, {"createdAt", docdb::Timestamp{1000, 0}}});
  }
  void team(const QString& id, const QString& name, const char* orgId) {
    seed("teams/" + id, {{"name", name},
                         {"createdBy", ada},
                         {"createdAt", docdb::Timestamp{1000, 0}},
                         {"orgId", orgId},
                         {"currentSeasonId", "s1"}});
  }
  // Valid apart from the seeds, which each test chooses. A case that needs another field wrong or
  // missing writes out its own map.
  QVariantMap bracketRequest(QStringList seeds) {
    return {{"orgId", "o1"}, {"seasonId", "ls1"}, {"name", "Playoffs"}, {"seedTeamIds", seeds}};
  }
  // Signs in as bob, so the bracket's createdBy is his uid, while results are later recorded as
  // ada. Seed order matters: the first id is the top seed.
  QString seedBracket(QStringList seeds) {
    harness.signIn("bob");
    const QVariantMap response =
        harness.await(harness.functions().httpsCallable("createOrgBracket").call(bracketRequest(std::move(seeds))));
    return response.value("bracketId").toString();
  }
  // The bracket's games as "round:slot home-away score" lines, in key order.
  QStringList games(const QString& bracketId) {
    const docdb::QuerySnapshot snapshot = harness.await(harness.trusted()
                                                            .collection("organizations/o1/games")
                                                            .where("bracketId", docdb::FilterOp::Equal, bracketId)
                                                            .get());
    QStringList lines;
    for (const docdb::DocumentSnapshot& doc : snapshot.docs()) {
      const docdb::Map game = doc.data();
      QString line = QStringLiteral("%1:%2 %3-%4")
                         .arg(game.at("bracketRound").toInteger())
                         .arg(game.at("bracketSlot").toInteger())
                         .arg(game.at("homeTeamId").toString(), game.at("awayTeamId").toString());
      // The score is added only when homeScore holds an integer, so a game without a result ends
      // after its team ids. "1:0 t1-t2" is an open game and "1:0 t1-t2 1-0" a decided one.
      if (game.at("homeScore").type() == docdb::ValueType::Integer)
        line += QStringLiteral(" %1-%2").arg(game.at("homeScore").toInteger()).arg(game.at("awayScore").toInteger());
      lines.append(line);
    }
    // The query asks for no order, so the lines are sorted as text. That gives round and then slot
    // order as long as both are single digits, and it puts the latest round last, which the tests
    // use through last() and mid().
    lines.sort();
    return lines;
  }
  // Gives an empty string when the bracket has no game at that place, as for a bye or a round
  // whose sides are not yet known.
  QString gameAt(const QString& bracketId, int round, int slot) {
    const docdb::QuerySnapshot snapshot =
        harness.await(harness.trusted()
                          .collection("organizations/o1/games")
                          .where("bracketId", docdb::FilterOp::Equal, bracketId)
                          .where("bracketRound", docdb::FilterOp::Equal, qint64(round))
                          .where("bracketSlot", docdb::FilterOp::Equal, qint64(slot))
                          .get());
    return snapshot.empty() ? QString() : snapshot.docs().front().id();
  }
  // Returns the call's code, "ok" on success, so a test can check a refusal in the same way as a
  // recorded result.
  QString record(const QString& bracketId, int round, int slot, int home, int away) {
    return callCode(
        "ada", "recordGameResult",
        {{"orgId", "o1"}, {"gameId", gameAt(bracketId, round, slot)}, {"homeScore", home}, {"awayScore", away}});
  }
};

// The seeds of each pairing add up to nine. Seeds 1 and 2 sit in different halves, slots 0-1 and
// slots 2-3, so they can meet only in the final.
TEST_F(BracketsTest, EightSeedsPlayTheirQuarterfinalsTopSeedAtHome) {
  const QString bracketId = seedBracket({"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"});
  ASSERT_FALSE(bracketId.isEmpty());
  const docdb::Map bracket = *stored("organizations/o1/brackets/" + bracketId);
  EXPECT_EQ(bracket.at("name").toString(), QStringLiteral("Playoffs"));
  EXPECT_EQ(bracket.at("seasonId").toString(), QStringLiteral("ls1"));
  EXPECT_EQ(bracket.at("createdBy").toString(), bob);
  EXPECT_EQ(games(bracketId), (QStringList{"0:0 t1-t8", "0:1 t4-t5", "0:2 t2-t7", "0:3 t3-t6"}));
  // Slot 2 is t2-t7, so its away side is Team 7. The game document holds the team's name as well
  // as its id.
  EXPECT_EQ(stored("organizations/o1/games/" + gameAt(bracketId, 0, 2))->at("awayTeamName").toString(),
            QStringLiteral("Team 7"));
}

// Three seeds fill a bracket of four places. The top seed's opponent is missing, so slot 0 gets no
// game, and t2-t3 keeps slot 1 instead of moving up.
TEST_F(BracketsTest, AByeWaitsInTheFinalForTheSemifinalsWinner) {
  const QString bracketId = seedBracket({"t1", "t2", "t3"});
  EXPECT_EQ(games(bracketId), (QStringList{"0:1 t2-t3"})) << "no game for the bye";
  // The away side wins 0-4, so t3 goes on. It comes from slot 1 and takes the away side of the
  // final, with t1 at home.
  ASSERT_EQ(record(bracketId, 0, 1, 0, 4), QStringLiteral("ok"));
  EXPECT_EQ(games(bracketId), (QStringList{"0:1 t2-t3 0-4", "1:0 t1-t3"}));
  EXPECT_EQ(stored("organizations/o1/games/" + gameAt(bracketId, 1, 0))->at("status").toString(),
            QStringLiteral("scheduled"));
}

// With four seeds the winner of slot 0 is the final's home side and the winner of slot 1 its away
// side. The test decides all three games, then reverses the first semifinal and follows the change
// into the final and the season.
TEST_F(BracketsTest, AWinnerGoesOnOnceBothFeedersAreDecidedAndACorrectionReplacesIt) {
  const QString bracketId = seedBracket({"t1", "t2", "t3", "t4"});
  ASSERT_EQ(record(bracketId, 0, 0, 2, 1), QStringLiteral("ok"));
  EXPECT_EQ(games(bracketId), (QStringList{"0:0 t1-t4 2-1", "0:1 t2-t3"})) << "the final waits for its other side";
  EXPECT_EQ(record(bracketId, 0, 1, 3, 3), QStringLiteral("invalid-argument")) << "a tie would send nobody on";
  EXPECT_EQ(games(bracketId), (QStringList{"0:0 t1-t4 2-1", "0:1 t2-t3"})) << "and is not recorded";
  ASSERT_EQ(record(bracketId, 0, 1, 3, 0), QStringLiteral("ok"));
  EXPECT_EQ(games(bracketId).last(), QStringLiteral("1:0 t1-t2"));
  // Kept to show that a correction rewrites the same final document, so its id stays valid.
  const QString finalId = gameAt(bracketId, 1, 0);

  const auto champion = [&] {
    const docdb::Map season = *stored("organizations/o1/seasons/ls1");
    return season.contains("championTeamId") ? season.at("championTeamId") : docdb::Value("<none>");
  };
  EXPECT_EQ(champion(), docdb::Value("<none>"));
  ASSERT_EQ(record(bracketId, 1, 0, 1, 0), QStringLiteral("ok"));
  EXPECT_EQ(games(bracketId).last(), QStringLiteral("1:0 t1-t2 1-0"));
  EXPECT_EQ(champion(), docdb::Value("t1")) << "the final's winner is the season's champion";
  // Only a change of winner may reset the next game. Here t1 wins again, so the final keeps its
  // 1-0.
  ASSERT_EQ(record(bracketId, 0, 0, 2, 1), QStringLiteral("ok")) << "the same winner again";
  EXPECT_EQ(games(bracketId).last(), QStringLiteral("1:0 t1-t2 1-0"));

  // Now t4 beats t1 by 1-2 and takes over the home side of the final. The final's 1-0 was played
  // by t1, so it cannot stand.
  ASSERT_EQ(record(bracketId, 0, 0, 1, 2), QStringLiteral("ok"));
  EXPECT_EQ(games(bracketId).last(), QStringLiteral("1:0 t4-t2")) << "the new winner, the old final's score gone";
  EXPECT_EQ(gameAt(bracketId, 1, 0), finalId);
  EXPECT_EQ(stored("organizations/o1/games/" + finalId)->at("status").toString(), QStringLiteral("scheduled"));
  EXPECT_EQ(stored("organizations/o1/games/" + finalId)->at("homeTeamName").toString(), QStringLiteral("Team 4"));
  EXPECT_EQ(champion(), docdb::Value(nullptr)) << "a final no longer decided crowns nobody";
  ASSERT_EQ(record(bracketId, 1, 0, 0, 2), QStringLiteral("ok"));
  EXPECT_EQ(champion(), docdb::Value("t2"));
}

// Recording a final first gives the correction two later rounds to pass through: one game that
// changes its sides and one that loses a side altogether.
TEST_F(BracketsTest, ACorrectionFollowsThroughEveryLaterRound) {
  const QString bracketId = seedBracket({"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"});
  // Each home side wins, so t1, t4, t2 and t3 go on, and the semifinals are t1-t4 and t2-t3.
  for (int slot = 0; slot < 4; ++slot) ASSERT_EQ(record(bracketId, 0, slot, 1, 0), QStringLiteral("ok"));
  ASSERT_EQ(record(bracketId, 1, 0, 1, 0), QStringLiteral("ok"));
  ASSERT_EQ(record(bracketId, 1, 1, 0, 1), QStringLiteral("ok"));
  EXPECT_EQ(games(bracketId).last(), QStringLiteral("2:0 t1-t3"));
  ASSERT_EQ(record(bracketId, 2, 0, 2, 0), QStringLiteral("ok"));

  ASSERT_EQ(record(bracketId, 0, 0, 0, 1), QStringLiteral("ok"));
  // The four quarterfinal lines sort first, so mid(4) leaves the later rounds. Comparing the whole
  // rest also proves that no 2:0 line remains, and that the other semifinal keeps its 0-1.
  EXPECT_EQ(games(bracketId).mid(4), (QStringList{"1:0 t8-t4", "1:1 t2-t3 0-1"}))
      << "the semifinal takes the new winner and loses its score, and the final goes";
}

// The codes fall into two groups. A malformed request is "invalid-argument"; a well-formed one
// whose team or season does not belong to the league is "failed-precondition".
TEST_F(BracketsTest, TheServerRefusesWhatTheStandingsWouldNotSend) {
  const struct {
    const char* what;
    QVariantMap request;
    const char* code;
  } cases[] = {
      {"one seed", bracketRequest({"t1"}), "invalid-argument"},
      {"a team seeded twice", bracketRequest({"t1", "t2", "t1"}), "invalid-argument"},
      {"a team of another league", bracketRequest({"t1", "t9"}), "failed-precondition"},
      {"a team of no league", bracketRequest({"t1", "gone"}), "failed-precondition"},
      {"a path for an id", bracketRequest({"t1", "../t2"}), "invalid-argument"},
      {"a season of no league",
       {{"orgId", "o1"}, {"seasonId", "gone"}, {"seedTeamIds", QStringList{"t1", "t2"}}},
       "failed-precondition"},
      {"seeds that are no list", {{"orgId", "o1"}, {"seasonId", "ls1"}, {"seedTeamIds", "t1,t2"}}, "invalid-argument"},
      {"a name that is no text",
       {{"orgId", "o1"}, {"seasonId", "ls1"}, {"name", 7}, {"seedTeamIds", QStringList{"t1", "t2"}}},
       "invalid-argument"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(callCode("ada", "createOrgBracket", c.request), QString::fromLatin1(c.code)) << c.what;
  QStringList many;
  for (int n = 0; n < 65; ++n) many.append("t1");
  EXPECT_EQ(callCode("ada", "createOrgBracket", bracketRequest(many)), QStringLiteral("invalid-argument"));
  // Checked once after all the refusals: none of them may leave a bracket document behind.
  EXPECT_TRUE(harness.await(harness.trusted().collection("organizations/o1/brackets").get()).empty());
}

TEST_F(BracketsTest, OnlyAdminsOfTheActiveLeagueSeedABracket) {
  harness.signIn("dee");
  for (const char* name : {"cy", "dee"})
    EXPECT_EQ(callCode(name, "createOrgBracket", bracketRequest({"t1", "t2"})), QStringLiteral("permission-denied"))
        << name;
  // The call below is made by ada, who may seed brackets, so the archived status is what refuses
  // her. That is why the code is "failed-precondition" and not "permission-denied".
  harness.await(harness.trusted().doc("organizations/o1").update({{"status", "archived"}}));
  EXPECT_EQ(callCode("ada", "createOrgBracket", bracketRequest({"t1", "t2"})), QStringLiteral("failed-precondition"));
  EXPECT_TRUE(harness.await(harness.trusted().collection("organizations/o1/brackets").get()).empty());
  EXPECT_TRUE(harness.await(harness.trusted().collection("organizations/o1/games").get()).empty());
}

}  // namespace
}  // namespace qv::backend::leagues
