// The reminder controller through the real callable, and a member's season
// figures, over the client's session with the access rules.
#include <gtest/gtest.h>

#include "backend/polls/polls_server.h"
#include "features/schedule/data/schedule_fixture.h"
#include "features/schedule/state/player_season_stats.h"
#include "features/schedule/state/rsvp_reminder.h"
#include "features/teams/state/teams_client_fixture.h"
#include "platform/testing/support/error_code.h"

namespace qv::schedule {
namespace {

namespace docdb = platform::docdb;
using core::ui::Availability;
using platform::testing::errorCode;

// Shared ground for the reminder and season figure tests: a client harness with the polls server
// installed, and seeds for teams, members, events and answers.
class ReminderAndStatsTest : public teams::testing::TeamsClientTest {
 protected:
  ReminderAndStatsTest() : TeamsClientTest({&backend::polls::installPollsServer}) {}

  // A team whose running season s1 has the signed-in `role` and two players.
  QString joinAs(const char* role) {
    // The uid comes from the sign-in and is returned so that tests can seed answers under it; bo
    // and cy are plain ids that never sign in here.
    const QString uid = signInWithTeams("me", {"t1"});
    seed.team("t1", {{"currentSeasonId", "s1"}, {"name", "Otters"}});
    seed.member("t1", uid, role);
    seed.member("t1", "bo", "player");
    seed.member("t1", "cy", "player");
    return uid;
  }
  auto reminder() { return harness.container().read(rsvpReminderProvider.notifier()); }

  testing::EventSeeds events{harness};
};

TEST_F(ReminderAndStatsTest, ARemindersCountIsKeptAndLogged) {
  const QString me = joinAs("coach");
  events.event("t1", "s1", "e1", events.today(19, 2), "game");
  // The coach has answered, so of the three members only bo and cy are left to remind, which gives
  // the 2 expected below.
  events.rsvp("t1", "s1", "e1", me, "going");
  const auto state = keep(rsvpReminderProvider);
  // The outer value is present (data, not loading), while the optional inside it is still empty.
  EXPECT_EQ(state.read().value()->has_value(), false) << "idle: no count yet";

  harness.await(reminder()->remindEvent("e1", "s1", "t1"));
  EXPECT_EQ(*state.read().value(), 2);
  // Any answer takes a player off the list, not just going: after a maybe and a notGoing nobody is
  // left and the count is 0.
  events.rsvp("t1", "s1", "e1", "bo", "maybe");
  events.rsvp("t1", "s1", "e1", "cy", "notGoing");
  harness.await(reminder()->remindEvent("e1", "s1", "t1"));
  EXPECT_EQ(*state.read().value(), 0) << "everyone answered";
  // The second reminder reached nobody but still succeeded, so it is logged like the first.
  EXPECT_EQ(analyticsEvents(), (QStringList{"rsvp_reminder_sent", "rsvp_reminder_sent"}));
  EXPECT_EQ(rsvpReminderMessage(1), QStringLiteral("Reminded 1 player."));
  EXPECT_EQ(rsvpReminderMessage(2), QStringLiteral("Reminded 2 players."));
  EXPECT_EQ(rsvpReminderMessage(0), QStringLiteral("Everyone has already answered."));
}

TEST_F(ReminderAndStatsTest, APlayerIsRefusedAReminderAndNothingIsLogged) {
  joinAs("player");
  events.event("t1", "s1", "e1", events.today(19, 2), "game");
  const auto state = keep(rsvpReminderProvider);
  // The refusal doesn't come out of the awaited task; remindEvent finishes normally and leaves the
  // error in its state.
  harness.await(reminder()->remindEvent("e1", "s1", "t1"));
  ASSERT_TRUE(state.read().hasError());
  EXPECT_EQ(errorCode(state.read().error()->exception), QStringLiteral("permission-denied"));
  // Logging comes after the count is stored, so a refused call never gets that far.
  EXPECT_TRUE(analyticsEvents().isEmpty());
}

TEST_F(ReminderAndStatsTest, SeasonFiguresUseTheSixNewestPastEventsAndCountPolls) {
  joinAs("coach");
  // Nine past events: bo said in to the newest, out to the second, nothing to the rest.
  for (int day = 1; day <= 9; ++day) events.event("t1", "s1", QStringLiteral("p%1").arg(day), events.today(12, -day));
  // The number in the id is the age in days, so p1 is the newest. The answer to p9 lies outside
  // the six newest and must not show: counting it would raise the said-in figure from 1 to 2.
  events.rsvp("t1", "s1", "p1", "bo", "going");
  events.rsvp("t1", "s1", "p2", "bo", "notGoing");
  events.rsvp("t1", "s1", "p9", "bo", "going");
  events.event("t1", "s1", "later", events.today(23));  // later today: upcoming
  events.rsvp("t1", "s1", "later", "bo", "maybe");
  for (const char* poll : {"q1", "q2"})
    seed.set(QStringLiteral("teams/t1/polls/") + poll, {{"question", "Where?"},
                                                        {"options", docdb::Array{"A", "B"}},
                                                        {"voteCounts", docdb::Array{0, 0}},
                                                        {"status", "open"},
                                                        {"createdBy", "bo"},
                                                        {"createdAt", teams::testing::stamp(events.now())}});
  // Reads bo's figures while the coach is signed in, so the member asked about and the signed-in
  // user differ.
  const PlayerSeasonStats stats = dataOf(playerSeasonStatsProvider("t1", "bo"));
  ASSERT_EQ(stats.past.size(), 6u);
  EXPECT_EQ(stats.past.front().event.id, QStringLiteral("p1"));
  EXPECT_EQ(stats.past[0].availability, Availability::inYes);
  EXPECT_EQ(stats.past[1].availability, Availability::out);
  EXPECT_EQ(stats.past[2].availability, Availability::noReply);
  ASSERT_EQ(stats.upcoming.size(), 1u);
  EXPECT_EQ(stats.upcoming.front().availability, Availability::maybe);
  EXPECT_EQ(stats.pollsCreated, 2);
  EXPECT_EQ(saidInCount(stats), 1);
  EXPECT_EQ(answeredCount(stats), 2);
  // Two answers over the six entries kept are 33.3 percent; over all nine events the three answers
  // would have made the same 33, so the size check above is what proves the limit.
  EXPECT_EQ(replyRatePercent(stats), 33);
  EXPECT_EQ(playerSeasonStatsProvider("t1", "bo").toString(), QStringLiteral("playerSeasonStatsProvider(t1, bo)"));
}

TEST(PlayerSeasonFiguresTest, ReplyRates) {
  // Builds figures from answers alone; the events can stay blank because the calculations look
  // only at the availability.
  const auto past = [](std::vector<Availability> answers) {
    PlayerSeasonStats stats;
    for (Availability answer : answers) stats.past.push_back({TeamEvent{}, answer});
    return stats;
  };
  EXPECT_EQ(replyRatePercent(PlayerSeasonStats{}), std::nullopt);
  EXPECT_EQ(saidInCount(PlayerSeasonStats{}), 0);
  const PlayerSeasonStats three = past({Availability::inYes, Availability::noReply, Availability::out});
  EXPECT_EQ(saidInCount(three), 1);
  // Noreply is the one entry of three that doesn't count: 2 of 3 is 66.67, and truncating instead
  // of rounding would give 66.
  EXPECT_EQ(replyRatePercent(three), 67);
  // A maybe is an answer, so one of two makes 50.
  EXPECT_EQ(replyRatePercent(past({Availability::maybe, Availability::noReply})), 50);
}

TEST_F(ReminderAndStatsTest, WithoutARunningSeasonTheFiguresAreEmptyButPollsStillCount) {
  const QString me = signInWithTeams("me", {"t1"});
  // Seeded without a currentSeasonId, unlike the team of joinAs; this is what leaves both event
  // lists empty.
  seed.team("t1");
  seed.member("t1", me, "coach");
  seed.set("teams/t1/polls/q1", {{"question", "Where?"},
                                 {"options", docdb::Array{"A", "B"}},
                                 {"voteCounts", docdb::Array{0, 0}},
                                 {"status", "open"},
                                 {"createdBy", me},
                                 {"createdAt", teams::testing::stamp(events.now())}});
  const PlayerSeasonStats stats = dataOf(playerSeasonStatsProvider("t1", me));
  EXPECT_TRUE(stats.past.empty());
  EXPECT_TRUE(stats.upcoming.empty());
  // The poll is found by team and creator, so it counts although no season is running.
  EXPECT_EQ(stats.pollsCreated, 1);
}

}  // namespace
}  // namespace qv::schedule
