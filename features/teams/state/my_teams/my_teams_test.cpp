// The signed-in user's teams and their summaries.
#include "features/teams/state/my_teams/my_teams_providers.h"

#include <gtest/gtest.h>

#include "features/accounts/state/auth_state_providers.h"
#include "features/schedule/data/schedule_fixture.h"
#include "features/teams/state/my_teams/team_id_chunks.h"
#include "features/teams/state/teams_state_fixture.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;
namespace state = platform::state;

// A team without an id shows up as "?", so a comparison fails visibly instead of reading an empty
// optional.
QStringList idsOf(const std::vector<Team>& teams) {
  QStringList ids;
  for (const Team& team : teams) ids << team.id.value_or(QStringLiteral("?"));
  return ids;
}

QStringList namesOf(const std::vector<TeamSummary>& summaries) {
  QStringList names;
  for (const TeamSummary& summary : summaries) names << summary.team.name;
  return names;
}

docdb::Array idArray(const QStringList& ids) {
  docdb::Array array;
  for (const QString& id : ids) array.emplace_back(id);
  return array;
}

// Runs the real providers against seeded documents. The tests change documents or inject faults,
// settle the harness and then compare the lists that the provider emitted or the summaries it
// computed.
class MyTeamsStateTest : public testing::TeamsStateTest {
 protected:
  // Every value the provider took, listened from now on.
  struct Emissions {
    std::vector<std::vector<Team>> lists;
    // Declared after lists and therefore destroyed before it.
    state::ProviderSubscription<state::AsyncValue<std::vector<Team>>> subscription;
  };
  // The listener keeps a raw pointer to the Emissions, so the object lives on the heap: handing
  // the unique_ptr to the caller leaves its address unchanged.
  std::unique_ptr<Emissions> listenToMyTeams() {
    auto emissions = std::make_unique<Emissions>();
    emissions->subscription = harness.container().listen(
        myTeamsProvider,
        [list = emissions.get()](const auto*, const state::AsyncValue<std::vector<Team>>& next) {
          // A loading state may still carry the previous value; counting it would record the same
          // list twice.
          if (next.value() && !next.isLoading()) list->lists.push_back(*next.value());
        },
        {.fireImmediately = true});
    return emissions;
  }

  schedule::testing::EventSeeds events{harness};
};

// 65 ids split into 30, 30 and 5, so the second chunk starts with id "30". For the repeats, b, a,
// b, c, a becomes b, a, c: the first place wins and nothing is sorted.
TEST(TeamIdChunksTest, ThirtyAChunkAndEachIdOnce) {
  QList<QString> ids;
  for (int i = 0; i < 65; ++i) ids << QString::number(i);
  const auto chunks = chunkTeamIds(ids);
  ASSERT_EQ(chunks.size(), 3);
  EXPECT_EQ(chunks[0].size(), 30);
  EXPECT_EQ(chunks[1].front(), QStringLiteral("30"));
  EXPECT_EQ(chunks[2].size(), 5);
  EXPECT_TRUE(chunkTeamIds({}).isEmpty());
  EXPECT_EQ(uniqueTeamIds({"b", "a", "b", "c", "a"}), (QList<QString>{"b", "a", "c"}));
}

// Walks through three states that must all give an empty list: signed out, signed in before the
// user document exists, and a user document without teamIds.
TEST_F(MyTeamsStateTest, NoTeamsWhileSignedOutLoadingOrWithoutIds) {
  const auto signedOut = listenToMyTeams();
  harness.settle();
  // Exactly one emission, itself an empty list; no emission at all would fail here.
  EXPECT_EQ(signedOut->lists, std::vector<std::vector<Team>>{{}});

  const QString uid = harness.signIn("ada");
  const auto loading = listenToMyTeams();
  harness.settle();
  EXPECT_EQ(harness.container().read(myTeamsProvider).value()->size(), 0u);
  seed.user(uid, {{"displayName", "Ada"}});
  harness.settle();
  EXPECT_TRUE(harness.container().read(myTeamsProvider).value()->empty());
}

TEST_F(MyTeamsStateTest, RepeatedAndMissingIdsAreLeftOut) {
  seed.team("t1");
  seed.team("t2");
  signInWithTeams("ada", {"t2", "gone", "t1", "t2"});
  const auto emissions = listenToMyTeams();
  harness.settle();
  // The query answers in the database's order, so t1 comes before t2 although the user document
  // names t2 first. "gone" has no document, and the repeated t2 appears once.
  EXPECT_EQ(idsOf(emissions->lists.back()), (QStringList{"t1", "t2"}));
}

// The ids b00 to b29 fill the first chunk and a00 is alone in the second. As a00 sorts before
// every other id, finding it last shows that the chunks are joined by position and not sorted
// together.
TEST_F(MyTeamsStateTest, ThirtyOneIdsAreTwoQueriesJoinedInOneList) {
  QStringList ids;
  for (int i = 0; i < 30; ++i) ids << QStringLiteral("b%1").arg(i, 2, 10, QLatin1Char('0'));
  ids << QStringLiteral("a00");
  for (const QString& id : ids) seed.team(id);
  signInWithTeams("ada", idArray(ids));
  // The user document is loaded before the listener starts, so no empty list from the loading
  // phase precedes the result and exactly one emission is expected.
  const auto user = keep(accounts::currentUserStreamProvider);
  harness.settle();
  // Only the first query fails, so the second chunk is a query of its own.
  harness.trusted().faults().failNext(QStringLiteral("teams"), 1, docdb::ErrorCode::Unavailable);
  const auto emissions = listenToMyTeams();
  harness.settle();
  ASSERT_EQ(emissions->lists.size(), 1u);
  EXPECT_EQ(idsOf(emissions->lists.back()), ids);
  // One warning means that one chunk fell back while the other kept its query.
  ASSERT_EQ(warnings().size(), 1);
  EXPECT_TRUE(warnings().front().startsWith("[myTeams] batch read failed, reading teams one by one"));
}

// The jersey pattern of "broken" cannot be read, which fails the whole batch. In the fallback,
// "broken" and "gone" each contribute an empty list, and the rest follow the order of the ids, t2
// before t1.
TEST_F(MyTeamsStateTest, AFailedQueryFallsBackToOneListenerPerTeamWhereBrokenTeamsDropOut) {
  seed.team("t1");
  seed.team("t2");
  seed.team("broken", {{"jersey", docdb::Map{{"pattern", "plaid"}}}});
  signInWithTeams("ada", {"t2", "broken", "gone", "t1"});
  const auto emissions = listenToMyTeams();
  harness.settle();
  EXPECT_EQ(idsOf(emissions->lists.back()), (QStringList{"t2", "t1"}));
  // The batch failure is logged once; the teams that drop out afterwards add no warnings.
  EXPECT_EQ(warnings().size(), 1);

  // The fallback keeps a listener on the missing team too, so creating it later puts it in its own
  // slot between t2 and t1.
  seed.team("gone");
  EXPECT_EQ(idsOf(emissions->lists.back()), (QStringList{"t2", "gone", "t1"}));
}

TEST_F(MyTeamsStateTest, AChangedUserDocumentStartsAgain) {
  seed.team("t1");
  seed.team("t2");
  const QString uid = signInWithTeams("ada", {"t1"});
  const auto emissions = listenToMyTeams();
  harness.settle();
  EXPECT_EQ(idsOf(emissions->lists.back()), QStringList{"t1"});
  // The new document names two teams, which takes a new query; the result again comes in id order,
  // not in the order written here.
  seed.user(uid, {{"teamIds", docdb::Array{"t2", "t1"}}});
  harness.settle();
  EXPECT_EQ(idsOf(emissions->lists.back()), (QStringList{"t1", "t2"}));
}

// Aardvarks would come first by name but has no running season, so it goes last. The others
// compare in lower case: alpha, alpha2, beta.
TEST_F(MyTeamsStateTest, SummariesPutRunningSeasonsFirstThenNames) {
  const QString uid = signInWithTeams("ada", {"b", "quiet", "a", "a2"});
  seed.team("b", {{"name", "beta"}, {"currentSeasonId", "s1"}});
  seed.team("a", {{"name", "Alpha"}, {"currentSeasonId", "s1"}});
  seed.team("a2", {{"name", "alpha2"}, {"currentSeasonId", "s1"}});
  seed.team("quiet", {{"name", "Aardvarks"}});
  for (const char* team : {"a", "a2", "b"}) seed.season(team, "s1", 1);
  seed.season("quiet", "old", 1, "Spring");
  seed.season("quiet", "new", 2, "Fall");
  // The only member document in this test, so team a has a role and a count of 1 while alpha2 has
  // no role.
  seed.member("a", uid, "coach");

  const auto summaries = dataOf(myTeamSummariesProvider);
  EXPECT_EQ(namesOf(summaries), (QStringList{"Alpha", "alpha2", "beta", "Aardvarks"}));
  EXPECT_EQ(summaries[0].role, TeamRole::coach);
  EXPECT_EQ(summaries[0].memberCount, 1);
  EXPECT_EQ(summaries[1].role, std::nullopt);
  EXPECT_EQ(summaries[0].lastSeason, std::nullopt);
  const TeamSummary& quiet = summaries[3];
  EXPECT_EQ(quiet.currentSeason, std::nullopt);
  EXPECT_EQ(quiet.nextEvent, std::nullopt);
  EXPECT_EQ(quiet.rsvpCounts, RsvpCounts{});
  // Two past seasons are seeded, and the later one, Fall, is expected.
  EXPECT_EQ(quiet.lastSeason->name, QStringLiteral("Fall"));
}

// m1 to m8 answer out of 12 members: 5 going, 2 maybe and 1 not going, which leaves 12 - 8 = 4
// without a reply.
TEST_F(MyTeamsStateTest, NoReplyIsTheMembersLeftNeverBelowZero) {
  signInWithTeams("ada", {"t1"});
  seed.team("t1", {{"currentSeasonId", "s1"}});
  seed.season("t1", "s1", 1);
  for (int i = 1; i <= 12; ++i) seed.member("t1", QStringLiteral("m%1").arg(i), "player");
  events.event("t1", "s1", "next", events.today(10, 1));
  const char* answers[] = {"going", "going", "going", "going", "going", "maybe", "maybe", "notGoing"};
  int n = 0;
  for (const char* status : answers) events.rsvp("t1", "s1", "next", QStringLiteral("m%1").arg(++n), status);

  const auto summaries = keep(myTeamSummariesProvider);
  auto counted = dataOf(myTeamSummariesProvider);
  ASSERT_EQ(counted.size(), 1u);
  EXPECT_EQ(counted[0].nextEvent->id, QStringLiteral("next"));
  EXPECT_EQ(counted[0].memberCount, 12);
  EXPECT_EQ(counted[0].rsvpCounts, (RsvpCounts{5, 2, 1, 4}));

  // These seven ids have no member document, so the answers grow to 15 while the member count
  // stays at 12; 12 - 15 is held at 0.
  for (int i = 1; i <= 7; ++i) events.rsvp("t1", "s1", "next", QStringLiteral("left%1").arg(i), "going");
  // The counts are not watched, so the new answers show only after a fresh computation.
  harness.container().invalidate(myTeamSummariesProvider);
  counted = dataOf(myTeamSummariesProvider);
  EXPECT_EQ(counted[0].rsvpCounts, (RsvpCounts{12, 2, 1, 0}));
  EXPECT_EQ(rsvpCountsOf({.going = 15}, 12).noReply, 0);
}

TEST_F(MyTeamsStateTest, ATeamWhoseSummaryFailsIsLoggedAndLeftOut) {
  const QString uid = signInWithTeams("ada", {"t1", "t2"});
  seed.team("t1");
  seed.team("t2");
  // This member document has no role, which makes reading the membership fail for t2 alone.
  seed.set("teams/t2/members/" + uid, {{"uid", uid}, {"joinedAt", testing::stamp(seed.now())}});
  const auto summaries = dataOf(myTeamSummariesProvider);
  EXPECT_EQ(namesOf(summaries), QStringList{"t1"});
  // One warning, naming t2: t1 is summarised without a log line.
  ASSERT_EQ(warnings().size(), 1);
  EXPECT_TRUE(warnings().front().startsWith("[myTeamSummaries] skipping team t2")) << warnings().front().toStdString();
}

}  // namespace
}  // namespace qv::teams
