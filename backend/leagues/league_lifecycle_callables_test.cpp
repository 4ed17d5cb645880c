// Archiving, unarchiving, leaving and deleting a league.
#include "backend/leagues/league_lifecycle_callables.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/async/testing/fake_clock.h"
#include "platform/docdb/write_batch.h"

#include "backend/leagues/leagues_server_fixture.h"

namespace qv::backend::leagues {
namespace {

// Gives the tests a league o1 that has something to lose on every path: a linked team t1, a public
// link, and bob's user document listing the league. The harness answers the calls and also holds
// the documents, so a test calls as a named person and then reads the stored documents back
// through stored().
class LeagueLifecycleTest : public LeaguesServerTest {
 protected:
  // Each seeded value lets a later check see a removal: t1's orgId for unlinking, publicShareId
  // for switching the link off, and bob's orgIds with o1 as its single entry, so that leaving or
  // deleting must give an empty array.
  LeagueLifecycleTest() {
    seed("teams/t1",
         {{"name", "Otters"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}, {"orgId", "o1"}});
    harness.await(harness.trusted().doc("organizations/o1").update({{"publicShareId", "share-1"}}));
    seed("users/" + bob, {{"displayName", "Bob"}, {"orgIds", docdb::Array{docdb::Value("o1")}}});
  }
  // Gives back "ok" or the error code. The orgId parameter is there for the refusals: "../o1" is
  // malformed and "gone" is well formed but names no league.
  QString call(const QString& name, const QString& callable, const QString& orgId = QStringLiteral("o1")) {
    return callCode(name, callable, {{"orgId", orgId}});
  }
  // The harness's now plus `minutes`.
  docdb::Timestamp at(int minutes) {
    // Counted from the harness's clock, not the machine's, so that the backend and the test agree
    // on what is past. Whole seconds: at(60) is 3600 seconds ahead, at(-60) as far behind.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(harness.clock().now().time_since_epoch());
    return docdb::Timestamp{now.count() + minutes * 60, 0};
  }
  // A game of t1 starting `minutes` from now, with no status and no score unless `extra` brings
  // them.
  docdb::Map game(int minutes, docdb::Map extra = {}) {
    docdb::Map data{{"seasonId", "s1"},         {"homeTeamId", "t1"},      {"awayTeamId", "t2"},
                    {"homeTeamName", "Otters"}, {"awayTeamName", "Hawks"}, {"startTime", at(minutes)},
                    {"createdBy", ada},         {"createdAt", at(-100)}};
    // Assigning, not plain inserting, lets `extra` also replace a field set above.
    for (auto& [key, value] : extra) data.insert_or_assign(key, value);
    return data;
  }
};

// Goes through the whole cycle on one league, so each refusal rests on the state the call before
// it left behind.
TEST_F(LeagueLifecycleTest, ArchivingUnlinksTheTeamsAndClearsTheShareIdAndUnarchivingKeepsThemApart) {
  EXPECT_EQ(call("ada", "archiveOrganization"), QStringLiteral("ok"));
  const docdb::Map league = *stored("organizations/o1");
  EXPECT_EQ(league.at("status").toString(), QStringLiteral("archived"));
  EXPECT_FALSE(league.contains("publicShareId"));
  EXPECT_TRUE(league.at("teamIds").toArray().empty());
  EXPECT_FALSE(stored("teams/t1")->contains("orgId"));
  EXPECT_EQ(call("ada", "archiveOrganization"), QStringLiteral("failed-precondition")) << "already archived";

  EXPECT_EQ(call("ada", "unarchiveOrganization"), QStringLiteral("ok"));
  EXPECT_EQ(stored("organizations/o1")->at("status").toString(), QStringLiteral("active"));
  // Unarchiving changes the status but does not restore the link that archiving removed.
  EXPECT_FALSE(stored("teams/t1")->contains("orgId"));
  EXPECT_EQ(call("ada", "unarchiveOrganization"), QStringLiteral("failed-precondition")) << "already active";
}

TEST_F(LeagueLifecycleTest, ArchivingCancelsOnlyTheGamesStillToBePlayedWithTheirTeamEntries) {
  // Seeded with currentSeasonId ts1, the team season that holds the events the games name in
  // homeEventId.
  seed("teams/t1", {{"name", "Otters"},
                    {"createdBy", ada},
                    {"createdAt", docdb::Timestamp{1000, 0}},
                    {"orgId", "o1"},
                    {"currentSeasonId", "ts1"}});
  seed("teams/t1/seasons/ts1/events/e1", {{"title", "Hawks"}});
  seed("teams/t1/seasons/ts1/events/e2", {{"title", "Hawks"}});
  // The one game here with both a start ahead and an event to take along: the game and e1 must
  // both go.
  seed("organizations/o1/games/upcoming", game(60, {{"homeEventId", "e1"}}));
  // Started an hour ago, so it counts as played even without a score, and its event e2 stays.
  seed("organizations/o1/games/played", game(-60, {{"homeEventId", "e2"}}));
  // Its start is still an hour ahead, but the final status settles it, so it must outlive the
  // archiving.
  seed("organizations/o1/games/decided", game(60, {{"status", "finalScore"}, {"homeScore", 2}, {"awayScore", 1}}));
  // A score without its final status is not decided: the game still goes.
  seed("organizations/o1/games/scored", game(60, {{"homeScore", 2}, {"awayScore", 1}}));

  EXPECT_EQ(call("ada", "archiveOrganization"), QStringLiteral("ok"));
  EXPECT_FALSE(stored("organizations/o1/games/upcoming"));
  EXPECT_FALSE(stored("teams/t1/seasons/ts1/events/e1"));
  EXPECT_FALSE(stored("organizations/o1/games/scored"));
  EXPECT_TRUE(stored("organizations/o1/games/played"));
  EXPECT_TRUE(stored("teams/t1/seasons/ts1/events/e2"));
  EXPECT_TRUE(stored("organizations/o1/games/decided"));
  EXPECT_EQ(stored("organizations/o1")->at("status").toString(), QStringLiteral("archived"));
}

// With 520 games to cancel, the work no longer fits a single commit of 500 writes; the league must
// still end archived with no game left over.
TEST_F(LeagueLifecycleTest, ArchivingMoreGamesThanOneBatchHoldsStillArchives) {
  constexpr int kGames = 520;
  // The seeding is split the same way: the first pass writes g0 to g499, the second g500 to g519,
  // since min(520, 1000) is 520. Starts run from 60 to 579 minutes ahead, so all of them are still
  // to be played.
  for (int first = 0; first < kGames; first += 500) {
    docdb::WriteBatch batch = harness.trusted().batch();
    for (int i = first; i < std::min(kGames, first + 500); ++i)
      batch.set(harness.trusted().doc(QStringLiteral("organizations/o1/games/g%1").arg(i)), game(60 + i));
    harness.await(batch.commit());
  }
  EXPECT_EQ(call("ada", "archiveOrganization"), QStringLiteral("ok"));
  EXPECT_TRUE(harness.await(harness.trusted().collection("organizations/o1/games").get()).docs().empty());
  EXPECT_EQ(stored("organizations/o1")->at("status").toString(), QStringLiteral("archived"));
}

// Seeds documents of o1 next to lookalikes of o2, tries the refusals while everything is still in
// place, then deletes and checks both sides.
TEST_F(LeagueLifecycleTest, DeletingIsTheOwnersAndLeavesNothingThatNamesTheLeague) {
  seed("teams/t1/seasons/ts1/events/e1", {{"title", "Hawks"}});
  // A team of another league by the same creator: deletion must go by the orgId, not by who made
  // the team.
  seed("teams/t9",
       {{"name", "Elsewhere"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}, {"orgId", "o2"}});
  // Two leagues, so the check can tell removing o1 from emptying the whole list.
  seed("users/" + ada, {{"displayName", "Ada"}, {"orgIds", docdb::Array{docdb::Value("o1"), docdb::Value("o2")}}});
  seed("organizations/o1/admins/" + ada, {{"uid", ada}, {"role", "owner"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
  seed("organizations/o1/games/g1", game(60));
  seed("organizations/o1/seasons/s1", {{"name", "Spring"}, {"createdAt", docdb::Timestamp{1000, 0}}});
  seed("organizations/o1/pendingInvites/i1", {{"code", "ABCDEFGH"}});
  // The index entry lies outside the league's own path, so removing what is under organizations/o1
  // would not reach it. The entry below belongs to o2 and must stay.
  seed("orgInviteCodes/ABCDEFGH", {{"orgId", "o1"}, {"inviteId", "i1"}});
  seed("orgInviteCodes/HGFEDCBA", {{"orgId", "o2"}, {"inviteId", "i9"}});

  EXPECT_EQ(call("bob", "deleteOrganization"), QStringLiteral("permission-denied")) << "an admin";
  EXPECT_EQ(call("cy", "deleteOrganization"), QStringLiteral("permission-denied")) << "a player of its team";
  EXPECT_EQ(call("eve", "deleteOrganization"), QStringLiteral("permission-denied")) << "a stranger";
  EXPECT_EQ(call("ada", "deleteOrganization", "../o1"), QStringLiteral("invalid-argument"));
  // The four refused calls must have left both the league and its team link untouched.
  EXPECT_TRUE(stored("organizations/o1"));
  EXPECT_EQ(stored("teams/t1")->at("orgId").toString(), QStringLiteral("o1"));

  // Archived, it can still be deleted.
  EXPECT_EQ(call("ada", "archiveOrganization"), QStringLiteral("ok"));
  // Archiving has just unlinked t1 and emptied the league's teamIds. Linking the team again from
  // its side alone means the deletion has to find it by its orgId, not through the league's list.
  harness.await(harness.trusted().doc("teams/t1").update({{"orgId", "o1"}}));
  EXPECT_EQ(call("ada", "deleteOrganization"), QStringLiteral("ok"));
  // Covers the league document, what lay beneath it and its invite code; each must be gone by
  // itself, as the league's document going does not show that the ones below it went.
  for (const QString& path :
       {QStringLiteral("organizations/o1"), "organizations/o1/admins/" + bob, "organizations/o1/admins/" + ada,
        QStringLiteral("organizations/o1/games/g1"), QStringLiteral("organizations/o1/seasons/s1"),
        QStringLiteral("organizations/o1/pendingInvites/i1"), QStringLiteral("orgInviteCodes/ABCDEFGH")}) {
    EXPECT_FALSE(stored(path)) << path.toStdString();
  }
  EXPECT_FALSE(stored("teams/t1")->contains("orgId"));
  EXPECT_TRUE(stored("teams/t1/seasons/ts1/events/e1")) << "the team's own schedule stays";
  EXPECT_EQ(stored("teams/t9")->at("orgId").toString(), QStringLiteral("o2"));
  EXPECT_TRUE(stored("users/" + bob)->at("orgIds").toArray().empty());
  EXPECT_EQ(stored("users/" + ada)->at("orgIds").toArray(), docdb::Array{docdb::Value("o2")});
  EXPECT_TRUE(stored("orgInviteCodes/HGFEDCBA"));
  // With the document gone even its former owner gets not-found, not a refusal about the role.
  EXPECT_EQ(call("ada", "deleteOrganization"), QStringLiteral("not-found"));
}

TEST_F(LeagueLifecycleTest, OnlyTheOwnerArchivesAndOnlyAnotherAdminLeaves) {
  // The league is active, so unarchiving would fail on its state as well; permission-denied shows
  // that the role is judged before the status.
  for (const char* callable : {"archiveOrganization", "unarchiveOrganization"}) {
    EXPECT_EQ(call("bob", callable), QStringLiteral("permission-denied")) << callable << " by an admin";
    EXPECT_EQ(call("cy", callable), QStringLiteral("permission-denied")) << callable << " by a player";
    EXPECT_EQ(call("ada", callable, "../o1"), QStringLiteral("invalid-argument"));
  }
  EXPECT_EQ(call("ada", "leaveOrganization"), QStringLiteral("failed-precondition")) << "the owner stays";
  EXPECT_EQ(call("cy", "leaveOrganization"), QStringLiteral("permission-denied"));
  EXPECT_EQ(call("ada", "leaveOrganization", "gone"), QStringLiteral("not-found"));
  // The seeded league has no status field and still counts as active, so a field appearing here
  // would betray a write by one of the refused calls.
  EXPECT_FALSE(stored("organizations/o1")->contains("status")) << "nothing was written";

  EXPECT_EQ(call("bob", "leaveOrganization"), QStringLiteral("ok"));
  EXPECT_FALSE(stored("organizations/o1/admins/" + bob));
  EXPECT_TRUE(stored("users/" + bob)->at("orgIds").toArray().empty());
  // The league still exists, so the answer is about the missing admin record and not not-found.
  EXPECT_EQ(call("bob", "leaveOrganization"), QStringLiteral("permission-denied")) << "no longer an admin";
}

}  // namespace
}  // namespace qv::backend::leagues
