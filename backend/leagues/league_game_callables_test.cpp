// Scheduling, removing and scoring league games.
#include "backend/leagues/league_game_callables.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include "backend/leagues/leagues_server_fixture.h"
#include "backend/teams/teams_server.h"
#include "platform/async/testing/fake_clock.h"

namespace qv::backend::leagues {
namespace {

// League o1 holds t1 and t2, while t3 belongs to o2 and serves as the outsider. The tests call the
// server as different people and then read the stored documents directly, so they check what was
// written as well as what the calls answer.
class LeagueGamesTest : public LeaguesServerTest {
 protected:
  // A derived fixture hands in further server parts through `more`, so they run beside the
  // leagues' own.
  explicit LeagueGamesTest(std::vector<ServerFeature> more = {}) : LeaguesServerTest(std::move(more)) {
    // No status is given here, and the calls below still treat the league as active. The archive
    // test sets the field itself.
    seed("organizations/o1", {{"name", "Metro"},
                              {"createdBy", ada},
                              {"createdAt", docdb::Timestamp{1000, 0}},
                              {"teamIds", docdb::Array{docdb::Value("t1"), docdb::Value("t2")}}});
    // The league's season ls1 is separate from the teams' own season s1: a request names the
    // first, and the schedule entries land under the second.
    seed("organizations/o1/seasons/ls1", {{"name", "Spring"}, {"createdAt", docdb::Timestamp{1000, 0}}});
    team("t1", "Otters", "o1");
    team("t2", "Hawks", "o1");
    team("t3", "Rovers", "o2");
  }
  // Writes a team whose currentSeasonId is s1, which decides where its schedule entries go. The
  // season document itself isn't written here. A test may call this again for the same id to
  // rename a team before scheduling.
  void team(const QString& id, const char* name, const char* orgId) {
    seed("teams/" + id, {{"name", name},
                         {"createdBy", ada},
                         {"createdAt", docdb::Timestamp{1000, 0}},
                         {"orgId", orgId},
                         {"currentSeasonId", "s1"}});
  }
  // A request the server accepts, with `changes` laid over it. A test that alters one field
  // therefore knows which field caused a refusal.
  QVariantMap gameRequest(QVariantMap changes = {}) {
    QVariantMap request{{"orgId", "o1"},
                        {"seasonId", "ls1"},
                        {"homeTeamId", "t1"},
                        {"awayTeamId", "t2"},
                        {"startTime", "2026-03-07T00:30:00.000Z"},
                        {"location", "  Lakeside Rink  "}};
    // QVariantMap::insert replaces the value of a key already there, so a change overrides the
    // default. It can't take a key out: a test for an empty location has to send blank text.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) request.insert(it.key(), it.value());
    return request;
  }
  // Signs `name` in, leaves them signed in, and returns the call's whole answer. It is for
  // requests meant to succeed; tests of refusals use callCode, which gives the error code to
  // compare.
  QVariantMap schedule(const QString& name, QVariantMap request) {
    harness.signIn(name);
    return harness.await(harness.functions().httpsCallable("createLeagueGame").call(std::move(request)));
  }
};

// Follows one game through its life: scheduled by bob, scored and rescored by ada, removed by bob.
// Each step is checked on three documents, the game and the two teams' entries.
TEST_F(LeagueGamesTest, AGameGoesOnBothTeamsSchedulesInOneCommitAndComesOffAgain) {
  const QString gameId = schedule("bob", gameRequest()).value("gameId").toString();
  ASSERT_FALSE(gameId.isEmpty());
  const docdb::Map game = *stored("organizations/o1/games/" + gameId);
  EXPECT_EQ(game.at("homeTeamName").toString(), QStringLiteral("Otters"));
  EXPECT_EQ(game.at("awayTeamName").toString(), QStringLiteral("Hawks"));
  // The request's location has two spaces on either side, and they are trimmed before storing.
  EXPECT_EQ(game.at("location").toString(), QStringLiteral("Lakeside Rink"));
  EXPECT_EQ(game.at("status").toString(), QStringLiteral("scheduled"));
  // The ISO text 2026-03-07T00:30 in UTC must come back as midnight of that day plus 30 minutes,
  // stored as a timestamp and not as text.
  EXPECT_EQ(game.at("startTime"),
            (docdb::Value(docdb::Timestamp::fromTimePoint(std::chrono::sys_days{std::chrono::year{2026} / 3 / 7} +
                                                          std::chrono::minutes(30)))));
  // The game records the ids of its two entries, and these are the only way from the game to them
  // here. The paths are kept in variables because the game is gone by the time the last checks
  // need them.
  const QString homePath = "teams/t1/seasons/s1/events/" + game.at("homeEventId").toString();
  const QString awayPath = "teams/t2/seasons/s1/events/" + game.at("awayEventId").toString();
  ASSERT_TRUE(stored(homePath));
  // An entry's title is the opponent, so t1's reads Hawks and t2's reads Otters.
  EXPECT_EQ(stored(homePath)->at("title").toString(), QStringLiteral("Hawks"));
  EXPECT_EQ(stored(homePath)->at("homeAway").toString(), QStringLiteral("home"));
  EXPECT_EQ(stored(awayPath)->at("title").toString(), QStringLiteral("Otters"));
  EXPECT_EQ(stored(awayPath)->at("type").toString(), QStringLiteral("game"));

  // An uneven score shows a mix-up of sides: 3 to 0 must read 3 and 0 on the home entry but 0 and
  // 3 on the away entry.
  EXPECT_EQ(
      callCode("ada", "recordGameResult", {{"orgId", "o1"}, {"gameId", gameId}, {"homeScore", 3}, {"awayScore", 0}}),
      QStringLiteral("ok"));
  EXPECT_EQ(stored("organizations/o1/games/" + gameId)->at("status").toString(), QStringLiteral("finalScore"));
  EXPECT_EQ(stored("organizations/o1/games/" + gameId)->at("homeScore").toInteger(), 3);
  EXPECT_EQ(stored("organizations/o1/games/" + gameId)->at("recordedBy").toString(), ada);
  EXPECT_EQ(stored(homePath)->at("teamScore").toInteger(), 3) << "each team's entry holds the result as it sees it";
  EXPECT_EQ(stored(homePath)->at("opponentScore").toInteger(), 0);
  EXPECT_EQ(stored(awayPath)->at("teamScore").toInteger(), 0);
  EXPECT_EQ(stored(awayPath)->at("opponentScore").toInteger(), 3);
  // The game is already finalScore here, and recording is still accepted. With 1 to 2, the away
  // team's own score and the home team's opponentScore both become 2.
  EXPECT_EQ(
      callCode("ada", "recordGameResult", {{"orgId", "o1"}, {"gameId", gameId}, {"homeScore", 1}, {"awayScore", 2}}),
      QStringLiteral("ok"));
  EXPECT_EQ(stored(awayPath)->at("teamScore").toInteger(), 2) << "a corrected score replaces it";
  EXPECT_EQ(stored(homePath)->at("opponentScore").toInteger(), 2);

  EXPECT_EQ(callCode("bob", "deleteLeagueGame", {{"orgId", "o1"}, {"gameId", gameId}}), QStringLiteral("ok"));
  // All three documents must go, or a team would keep a game on its schedule that the league no
  // longer has.
  EXPECT_FALSE(stored("organizations/o1/games/" + gameId));
  EXPECT_FALSE(stored(homePath));
  EXPECT_FALSE(stored(awayPath));
}

// A team's name is text, never a pattern the activity log fills in.
TEST_F(LeagueGamesTest, TheActivityLogKeepsTeamNamesAsTyped) {
  // The names are changed before scheduling because the game copies them at that moment. With
  // chained QString::arg calls, "Otters %1" put into "%1 %2 – %3 %4" would bring in a new %1, and
  // the next call would put the score 3 inside the team's name.
  team("t1", "Otters %1", "o1");
  team("t2", "Hawks %4", "o1");
  const QString gameId = schedule("bob", gameRequest()).value("gameId").toString();
  ASSERT_EQ(
      callCode("ada", "recordGameResult", {{"orgId", "o1"}, {"gameId", gameId}, {"homeScore", 3}, {"awayScore", 1}}),
      QStringLiteral("ok"));
  // Scheduling writes an activity entry as well, so the loop below picks out the recorded result
  // by its action.
  const docdb::QuerySnapshot log = harness.await(harness.trusted().collection("organizations/o1/auditLog").get());
  QStringList targets;
  for (const docdb::DocumentSnapshot& entry : log.docs()) {
    if (entry.data().at("action").toString() == QLatin1String("recordedResult"))
      targets << entry.data().at("targetName").toString();
  }
  // Comparing the whole list also proves that recording once leaves exactly one such entry.
  EXPECT_EQ(targets, QStringList{QStringLiteral("Otters %1 3 – 1 Hawks %4")});
}

// Sends requests that are wrong in one respect at a time. Malformed input answers
// invalid-argument; well-formed input that doesn't fit the league answers failed-precondition.
TEST_F(LeagueGamesTest, TheServerRefusesWhatTheFormWouldNotSend) {
  const struct {
    // Printed when a case fails, to tell which row of the table it was.
    const char* what;
    QVariantMap changes;
    const char* code;
  } cases[] = {
      {"the same team twice", {{"awayTeamId", "t1"}}, "invalid-argument"},
      {"a team of another league", {{"awayTeamId", "t3"}}, "failed-precondition"},
      {"a season of no league", {{"seasonId", "gone"}}, "failed-precondition"},
      {"an unreadable start", {{"startTime", "soon"}}, "invalid-argument"},
      {"a path for an id", {{"homeTeamId", "../t1"}}, "invalid-argument"},
  };
  for (const auto& c : cases) {
    // The changes go over a good request, so the expected code can come only from the changed
    // field. The team t3 exists but its orgId is o2, while "../t1" is refused for its form.
    EXPECT_EQ(callCode("ada", "createLeagueGame", gameRequest(c.changes)), QString::fromLatin1(c.code)) << c.what;
  }
  // A location of spaces alone is accepted and counts as none given.
  const QString gameId = schedule("ada", gameRequest({{"location", "   "}})).value("gameId").toString();
  // Passes when the field is absent or holds something other than text. The contains check comes
  // first because at() needs the key to be there.
  EXPECT_FALSE(stored("organizations/o1/games/" + gameId)->contains("location") &&
               stored("organizations/o1/games/" + gameId)->at("location").type() == docdb::ValueType::String);
  // -1 and 1000 lie just outside the range 0 to 999, 2.5 isn't whole, and "3" is text even though
  // it reads as a number.
  for (const QVariant& score : {QVariant(-1), QVariant(1000), QVariant(2.5), QVariant("3")}) {
    EXPECT_EQ(callCode("ada", "recordGameResult",
                       {{"orgId", "o1"}, {"gameId", gameId}, {"homeScore", score}, {"awayScore", 1}}),
              QStringLiteral("invalid-argument"))
        << score.toString().toStdString();
  }
  // The scores are good and the id is well formed, so the missing game is the only thing left to
  // refuse.
  EXPECT_EQ(
      callCode("ada", "recordGameResult", {{"orgId", "o1"}, {"gameId", "gone"}, {"homeScore", 1}, {"awayScore", 1}}),
      QStringLiteral("not-found"));
}

// Checks the two conditions apart: first the wrong people on an active league, then the right
// person on an archived one.
TEST_F(LeagueGamesTest, OnlyAdminsOfTheActiveLeagueScheduleScoreAndRemove) {
  const QString gameId = schedule("ada", gameRequest()).value("gameId").toString();
  // The same valid requests are used for both halves, so a refusal can't come from their contents.
  const QVariantMap result{{"orgId", "o1"}, {"gameId", gameId}, {"homeScore", 1}, {"awayScore", 2}};
  const QVariantMap removal{{"orgId", "o1"}, {"gameId", gameId}};
  harness.signIn("dee");
  for (const char* name : {"cy", "dee"}) {
    EXPECT_EQ(callCode(name, "createLeagueGame", gameRequest()), QStringLiteral("permission-denied")) << name;
    EXPECT_EQ(callCode(name, "recordGameResult", result), QStringLiteral("permission-denied")) << name;
    EXPECT_EQ(callCode(name, "deleteLeagueGame", removal), QStringLiteral("permission-denied")) << name;
  }
  // A refused result must leave no trace: the game is still only scheduled.
  EXPECT_EQ(stored("organizations/o1/games/" + gameId)->at("status").toString(), QStringLiteral("scheduled"));
  // Sets the status directly instead of calling archiveOrganization, which would also cancel games
  // still to be played and unlink the teams. Here the game has to stay so the calls have something
  // to refuse.
  harness.await(harness.trusted().doc("organizations/o1").update({{"status", "archived"}}));
  // ada scheduled a game above, so her role is good and the league's status alone makes these
  // fail. The code differs from permission-denied for that reason.
  EXPECT_EQ(callCode("ada", "createLeagueGame", gameRequest()), QStringLiteral("failed-precondition"));
  EXPECT_EQ(callCode("ada", "recordGameResult", result), QStringLiteral("failed-precondition"));
  EXPECT_EQ(callCode("ada", "deleteLeagueGame", removal), QStringLiteral("failed-precondition"));
  EXPECT_TRUE(stored("organizations/o1/games/" + gameId));
}

// The teams' server side too: a team's manager starts the team's next season.
class LeagueGamesAcrossTeamSeasonsTest : public LeagueGamesTest {
 protected:
  // Adds the teams' server, which provides startTeamSeason, to the leagues' one.
  LeagueGamesAcrossTeamSeasonsTest() : LeagueGamesTest({&teams::installTeamsServer}) {
    // Starting t1's next season carries events over from s1, so that season gets a real document,
    // and ada becomes the team's coach to be allowed to do it. Only t1 is set up this way.
    seed("teams/t1/seasons/s1", {{"name", "Spring"}, {"createdAt", docdb::Timestamp{1000, 0}}});
    seed("teams/t1/members/" + ada, {{"uid", ada}, {"role", "coach"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
  }
  // A game between t1 and t2 that many days from now on the server's clock.
  QString gameInDays(int days) {
    // Counts from the harness's clock, since the server decides by it what is upcoming. Widening
    // days to qint64 first matters for longer spans: 25 days is 2,160,000,000 milliseconds, more
    // than a 32-bit int holds.
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(harness.clock().now().time_since_epoch()).count() +
            qint64(days) * 24 * 3600 * 1000,
        Qt::UTC);
    // The start is in UTC, so the text ends in Z and names the same moment wherever the test runs.
    return schedule("bob", gameRequest({{"startTime", start.toString(Qt::ISODateWithMs)}})).value("gameId").toString();
  }
  // Reads the id from the game's record, so it must be called while the game still exists. In
  // these tests t1 is the home team.
  QString homeEvent(const QString& gameId) {
    return stored("organizations/o1/games/" + gameId)->at("homeEventId").toString();
  }
};

// The game an event mirrors is named on it, so a team's own new season takes
// its upcoming league games along, with their answers, and the league's
// changes to them still find them there; played games stay with their season.
TEST_F(LeagueGamesAcrossTeamSeasonsTest, ATeamsNewSeasonKeepsItsUpcomingLeagueGames) {
  // One game a week ahead, one a week past, and one two weeks ahead whose entry is then made to
  // look like an older one.
  const QString upcoming = gameInDays(7);
  const QString played = gameInDays(-7);
  const QString legacy = gameInDays(14);
  const QString upcomingEvent = homeEvent(upcoming);
  const QString playedEvent = homeEvent(played);
  const QString legacyEvent = homeEvent(legacy);
  EXPECT_EQ(stored("teams/t1/seasons/s1/events/" + upcomingEvent)->at("leagueGameId").toString(), upcoming);
  // An entry stored before entries named their game.
  docdb::Map unnamed = *stored("teams/t1/seasons/s1/events/" + legacyEvent);
  // Without this field the entry no longer names its game, and the homeEventId on the game's
  // record is the link that remains.
  unnamed.erase(QStringLiteral("leagueGameId"));
  seed("teams/t1/seasons/s1/events/" + legacyEvent, unnamed);
  // An answer is a document of its own beneath the event, so it has to be moved along with it.
  seed("teams/t1/seasons/s1/events/" + upcomingEvent + "/rsvps/" + cy,
       {{"uid", cy}, {"status", "going"}, {"respondedAt", docdb::Timestamp{1500, 0}}});

  harness.signIn("ada");
  const QString next = harness
                           .await(harness.functions()
                                      .httpsCallable("startTeamSeason")
                                      .call({{"teamId", "t1"}, {"name", "Summer"}, {"carryFrom", "s1"}}))
                           .value("seasonId")
                           .toString();
  // The paths below are built from this id, so the test stops here if the season didn't become
  // current.
  ASSERT_EQ(stored("teams/t1")->at("currentSeasonId").toString(), next);
  // The event keeps its id in the new season; only the season in its path changes.
  const std::optional<docdb::Map> moved = stored("teams/t1/seasons/" + next + "/events/" + upcomingEvent);
  ASSERT_TRUE(moved) << "the upcoming game is on the new season's schedule";
  EXPECT_EQ(moved->at("leagueGameId").toString(), upcoming);
  EXPECT_EQ(moved->at("title").toString(), "Hawks");
  EXPECT_TRUE(stored("teams/t1/seasons/" + next + "/events/" + upcomingEvent + "/rsvps/" + cy)) << "with its answers";
  // Moved, not copied: a second entry left in s1 would show the game twice. The same goes for the
  // answer beneath it.
  EXPECT_FALSE(stored("teams/t1/seasons/s1/events/" + upcomingEvent));
  EXPECT_FALSE(stored("teams/t1/seasons/s1/events/" + upcomingEvent + "/rsvps/" + cy));
  EXPECT_TRUE(stored("teams/t1/seasons/s1/events/" + playedEvent)) << "a played game stays with its season";
  const std::optional<docdb::Map> legacyMoved = stored("teams/t1/seasons/" + next + "/events/" + legacyEvent);
  ASSERT_TRUE(legacyMoved) << "an entry that named no game is known by the game's record";
  // Moving the entry also fills in the game's id that it lacked.
  EXPECT_EQ(legacyMoved->at("leagueGameId").toString(), legacy);
  EXPECT_FALSE(stored("teams/t1/seasons/s1/events/" + legacyEvent));

  EXPECT_EQ(
      callCode("ada", "recordGameResult", {{"orgId", "o1"}, {"gameId", upcoming}, {"homeScore", 4}, {"awayScore", 2}}),
      QStringLiteral("ok"));
  EXPECT_EQ(stored("teams/t1/seasons/" + next + "/events/" + upcomingEvent)->at("teamScore").toInteger(), 4)
      << "the result reaches the entry on the season that holds it now";
  // Only t1 started a new season, so t2's entry for the same game stays in s1.
  EXPECT_TRUE(stored("teams/t2/seasons/s1/events/" +
                     stored("organizations/o1/games/" + upcoming)->at("awayEventId").toString()))
      << "the other team's season is its own";

  EXPECT_EQ(callCode("bob", "deleteLeagueGame", {{"orgId", "o1"}, {"gameId", upcoming}}), QStringLiteral("ok"));
  EXPECT_FALSE(stored("teams/t1/seasons/" + next + "/events/" + upcomingEvent)) << "the cancellation reaches it";
  // This entry is in s1 although t1's current season is now the new one, so removal can't look in
  // the current season alone.
  EXPECT_EQ(callCode("bob", "deleteLeagueGame", {{"orgId", "o1"}, {"gameId", played}}), QStringLiteral("ok"));
  EXPECT_FALSE(stored("teams/t1/seasons/s1/events/" + playedEvent)) << "on the earlier season too";
}

}  // namespace
}  // namespace qv::backend::leagues
