// The team and roster repositories against the in-memory database, read
// through the backend's session (the team access rules come with the team
// callables).
#include "features/teams/data/team_repository.h"

#include <gtest/gtest.h>

#include "core/records/record_errors.h"
#include "features/teams/data/roster_repository.h"
#include "features/teams/data/team_references.h"
#include "features/teams/data/teams_fixture.h"
#include "features/teams/models/team_not_found.h"
#include "platform/testing/support/error_code.h"

namespace qv::teams {
namespace {

namespace docdb = platform::docdb;
using platform::testing::codeOf;
using platform::testing::errorCode;
using testing::Delivered;
using testing::stamp;

// The harness is declared first because members are built in order and the others take it in their
// initializers. Both repositories use the trusted database, so these tests exercise the queries
// and records rather than the access rules.
class TeamRepositoryTest : public ::testing::Test {
 protected:
  platform::testing::FeatureHarness harness;
  testing::TeamSeeds seed{harness};
  TeamRepository teams{harness.trusted()};
  RosterRepository rosters{harness.trusted()};
};

// One subscription goes through all three states: the team, an error once it is removed, and the
// team again. This proves that the not-found error does not end the stream.
TEST_F(TeamRepositoryTest, ADeletedTeamIsNotFoundUntilItIsWrittenAgain) {
  seed.team("t1");
  Delivered<Team> watched(teams.watchTeam("t1"));
  harness.settle();
  ASSERT_EQ(watched.values.size(), 1u);
  EXPECT_EQ(watched.values.back().id, QStringLiteral("t1"));

  seed.remove("teams/t1");
  ASSERT_EQ(watched.errors.size(), 1u);
  try {
    // An exception of another type is not caught below and fails the test.
    std::rethrow_exception(watched.errors.back());
  } catch (const TeamNotFoundException& error) {
    EXPECT_EQ(error.teamId(), QStringLiteral("t1"));
  }

  seed.team("t1", {{"name", "Hawks"}});
  ASSERT_EQ(watched.values.size(), 2u);
  EXPECT_EQ(watched.values.back().name, QStringLiteral("Hawks"));
}

// "plaid" is no JerseyPattern name, so the nested jersey fails and takes the whole team with it.
// The listener gets the read error itself, not TeamNotFoundException, since the document does
// exist.
TEST_F(TeamRepositoryTest, ATeamThatDoesNotReadFailsWithTheReadError) {
  seed.team("t1", {{"jersey", docdb::Map{{"pattern", "plaid"}}}});
  Delivered<Team> watched(teams.watchTeam("t1"));
  harness.settle();
  EXPECT_TRUE(watched.values.empty());
  ASSERT_EQ(watched.errors.size(), 1u);
  EXPECT_THROW(std::rethrow_exception(watched.errors.back()), core::ArgumentError);
}

// The stored id is a number, which would not even read as a string. The record's id comes from the
// document's path instead.
TEST_F(TeamRepositoryTest, AStoredIdKeyIsIgnored) {
  seed.team("t1", {{"id", 42}});
  Delivered<Team> watched(teams.watchTeam("t1"));
  harness.settle();
  ASSERT_EQ(watched.values.size(), 1u);
  EXPECT_EQ(watched.values.back().id, QStringLiteral("t1"));
}

// The watch methods throw while the reference is being built, so no listener is needed to see the
// error. The count is a coroutine, so its error shows only when the task is awaited.
TEST_F(TeamRepositoryTest, IdsThatWouldLeaveTheirSegmentAreRefused) {
  for (const QString bad : {"a/b", ".", "..", ""}) {
    EXPECT_EQ(codeOf([&] { (void)teams.watchTeam(bad); }), "invalid-argument") << bad.toStdString();
    EXPECT_EQ(codeOf([&] { (void)teams.watchTeamMember("t1", bad); }), "invalid-argument") << bad.toStdString();
    EXPECT_EQ(codeOf([&] { (void)rosters.watchRosterEntries("t1", bad); }), "invalid-argument") << bad.toStdString();
  }
  EXPECT_EQ(codeOf([&] { harness.await(teams.countTeamMembers("../users")); }), "invalid-argument");
}

TEST_F(TeamRepositoryTest, MembersReadTheirUidFromTheDataAndAMissingMemberIsNone) {
  seed.member("t1", "u1", "coach");
  Delivered<std::optional<TeamMember>> missing(teams.watchTeamMember("t1", "u2"));
  Delivered<std::vector<TeamMember>> members(teams.watchTeamMembers("t1"));
  harness.settle();
  ASSERT_EQ(missing.values.size(), 1u);
  EXPECT_EQ(missing.values.back(), std::nullopt);
  ASSERT_EQ(members.values.size(), 1u);
  EXPECT_EQ(members.values.back().front().role, TeamRole::coach);

  // This member has no uid in its data, so the record does not read. The single watcher gets an
  // error instead of a second value, and the list watcher fails as a whole even though u1 is still
  // readable.
  seed.set("teams/t1/members/u2", {{"role", "player"}, {"joinedAt", stamp(seed.now())}});
  EXPECT_EQ(missing.values.size(), 1u);
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_EQ(members.errors.size(), 1u);
}

// The seasons are written in the order 1, 3, 2, so neither the order of writing nor its reverse
// gives the expected s3, s2, s1.
TEST_F(TeamRepositoryTest, SeasonsComeNewestFirstWhateverTheirNames) {
  seed.season("t1", "s1", 1, "A first");
  seed.season("t1", "s3", 3, "Z last");
  seed.season("t1", "s2", 2, "M middle");
  Delivered<std::vector<Season>> seasons(teams.watchSeasons("t1"));
  harness.settle();
  ASSERT_EQ(seasons.values.size(), 1u);
  QStringList ids;
  for (const Season& season : seasons.values.back()) ids << *season.id;
  EXPECT_EQ(ids, (QStringList{"s3", "s2", "s1"}));
}

// The claimed invite is the newest, at minute 5, so it would lead the list if it were let through.
// Of the rest, minute 3 comes before minute 1, and the two undated ones follow in the order a, e.
TEST_F(TeamRepositoryTest, PendingInvitesLeaveOutClaimedOnesAndListUndatedOnesLast) {
  const auto at = [&](int minutes) { return stamp(seed.now().addSeconds(minutes * 60)); };
  seed.set("teams/t1/pendingInvites/a", {{"code", "UNDATED1"}, {"claimed", false}});
  seed.set("teams/t1/pendingInvites/b", {{"code", "OLD"}, {"claimed", false}, {"createdAt", at(1)}});
  seed.set("teams/t1/pendingInvites/c", {{"code", "CLAIMED"}, {"claimed", true}, {"createdAt", at(5)}});
  seed.set("teams/t1/pendingInvites/d", {{"code", "NEW"}, {"claimed", false}, {"createdAt", at(3)}});
  seed.set("teams/t1/pendingInvites/e", {{"code", "UNDATED2"}, {"claimed", false}});
  // Without a claimed flag an invite is not matched by the query.
  seed.set("teams/t1/pendingInvites/f", {{"code", "NOFLAG"}});
  Delivered<std::vector<TeamPendingInvite>> invites(teams.watchPendingInvites("t1"));
  harness.settle();
  ASSERT_EQ(invites.values.size(), 1u);
  QStringList codes;
  for (const TeamPendingInvite& invite : invites.values.back()) codes << invite.code;
  EXPECT_EQ(codes, (QStringList{"NEW", "OLD", "UNDATED1", "UNDATED2"}));
}

// The first count runs before anything is seeded: a team without members, or even without its own
// document, counts 0 and does not fail.
TEST_F(TeamRepositoryTest, CountsMembersWithoutReadingThem) {
  EXPECT_EQ(harness.await(teams.countTeamMembers("t1")), 0);
  seed.member("t1", "u1", "admin");
  seed.member("t1", "u2", "player");
  EXPECT_EQ(harness.await(teams.countTeamMembers("t1")), 2);
}

TEST_F(TeamRepositoryTest, MarkingAnAreaReadCreatesTheDocumentAndKeepsTheOtherFlags) {
  harness.await(teams.markAreaRead("t1", "u1", "schedule"));
  EXPECT_EQ(seed.get("teams/t1/unread/u1").data(), (docdb::Map{{"schedule", false}}));

  // Replaces the document with two raised flags, so the next call must lower polls alone and leave
  // schedule true.
  seed.set("teams/t1/unread/u1", {{"schedule", true}, {"polls", true}});
  harness.await(teams.markAreaRead("t1", "u1", "polls"));
  EXPECT_EQ(seed.get("teams/t1/unread/u1").data(), (docdb::Map{{"schedule", true}, {"polls", false}}));
}

TEST_F(TeamRepositoryTest, MarkingTheChatReadStampsTheMemberAndWithoutOneStillClearsTheFlag) {
  // There is no member document for this uid. The flag is cleared first, then the stamp fails and
  // is dropped, and the update must not create a member.
  harness.await(teams.markAreaRead("t1", "gone", "chat"));
  EXPECT_EQ(seed.get("teams/t1/unread/gone").data(), (docdb::Map{{"chat", false}}));
  EXPECT_FALSE(seed.get("teams/t1/members/gone").exists());

  seed.member("t1", "u1", "player");
  // Moves the clock past the member's joinedAt, so the stamp checked below can only come from the
  // time of the call.
  harness.advance(std::chrono::minutes(5));
  harness.await(teams.markAreaRead("t1", "u1", "chat"));
  const auto member = harness.await(teamMemberDocument(harness.trusted(), "t1", "u1").get()).data();
  EXPECT_EQ(member->chatLastReadAt, seed.now());

  // Refused writes and bad ids are dropped too.
  harness.await(teams.markAreaRead("t1/x", "u1", "chat"));
  // This repository goes through the client's database instead of the trusted one, so its write is
  // refused. The check is that awaiting it does not throw.
  TeamRepository client(harness.database());
  harness.await(client.markAreaRead("t1", "u1", "schedule"));
}

TEST_F(TeamRepositoryTest, RosterEntriesOfASeason) {
  // The number is stored as 9.0 and must read as the integer 9. The entry of season s2 must stay
  // out of the list.
  seed.rosterEntry("t1", "s1", "u1", {{"jerseyNumber", 9.0}});
  seed.rosterEntry("t1", "s2", "u2");
  Delivered<std::vector<RosterEntry>> entries(rosters.watchRosterEntries("t1", "s1"));
  harness.settle();
  ASSERT_EQ(entries.values.size(), 1u);
  EXPECT_EQ(entries.values.back(), (std::vector<RosterEntry>{RosterEntry{.uid = "u1", .jerseyNumber = 9}}));
}

}  // namespace
}  // namespace qv::teams
