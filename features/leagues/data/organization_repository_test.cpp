// The league repository against the in-memory database, read through the
// backend's session (the league access rules are tested with the server
// side).
#include "features/leagues/data/organization_repository.h"

#include <gtest/gtest.h>

#include "features/leagues/data/leagues_fixture.h"
#include "features/leagues/models/organization_unavailable.h"
#include "platform/testing/support/error_code.h"
#include "platform/testing/support/record_ids.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;
using platform::testing::codeOf;
using platform::testing::idsOf;
using testing::Delivered;

// Each test gets a fresh fixture, so seeded documents do not carry over from one test to the next.
// The tests write documents through the seeds, read them back through the repository, and check
// what the watches or awaited calls deliver.
class OrganizationRepositoryTest : public ::testing::Test {
 protected:
  // This has to stay the first member: members are initialised in declaration order, and both the
  // seeds and the repository are built from the harness.
  platform::testing::FeatureHarness harness;
  testing::LeagueSeeds seed{harness};
  OrganizationRepository leagues{harness.trusted()};
};

// One subscription is kept through missing, written, removed and written again. An error must
// therefore not end the watch, and a later value has to arrive on the same stream.
TEST_F(OrganizationRepositoryTest, AMissingLeagueIsUnavailableUntilItIsWrittenAgain) {
  Delivered<Organization> watched(leagues.watchOrganization("o1"));
  harness.settle();
  ASSERT_EQ(watched.errors.size(), 1u);
  // The stored exception has to be rethrown before its type and league id can be looked at. An
  // exception of another type is not caught here and fails the test.
  try {
    std::rethrow_exception(watched.errors.back());
  } catch (const OrganizationUnavailableException& error) {
    EXPECT_EQ(error.orgId(), QStringLiteral("o1"));
  }

  seed.organization("o1", {{"name", "Metro"}});
  ASSERT_EQ(watched.values.size(), 1u);
  EXPECT_EQ(watched.values.back().name, QStringLiteral("Metro"));
  EXPECT_EQ(watched.values.back().id, QStringLiteral("o1"));

  // The removal adds a second error and no value, which is why the list of values grows only from
  // one to two after the next write.
  seed.remove("organizations/o1");
  EXPECT_EQ(watched.errors.size(), 2u);
  seed.organization("o1", {{"name", "Metro 2"}});
  ASSERT_EQ(watched.values.size(), 2u);
  EXPECT_EQ(watched.values.back().name, QStringLiteral("Metro 2"));
}

TEST_F(OrganizationRepositoryTest, IdsThatWouldLeaveTheirSegmentAreRefused) {
  // A slash would split the id into two path segments, ".." is a relative step, and an empty id
  // leaves no segment at all.
  for (const QString bad : {"a/b", "..", ""}) {
    // The returned watch is discarded and nothing is settled, so the refusal has to come from the
    // call itself and not as an error delivered later.
    EXPECT_EQ(codeOf([&] { (void)leagues.watchOrganization(bad); }), "invalid-argument") << bad.toStdString();
    EXPECT_EQ(codeOf([&] { (void)leagues.watchMyOrgAdmin("o1", bad); }), "invalid-argument") << bad.toStdString();
    // One bad id refuses the whole list, even next to a good one.
    EXPECT_EQ(codeOf([&] {
                (void)leagues.watchOrganizationsByIds({"o1", bad});
              }),
              "invalid-argument")
        << bad.toStdString();
  }
}

TEST_F(OrganizationRepositoryTest, LeaguesByIdsAreReadInChunksAndSortedById) {
  QList<QString> ids;
  // The ids are collected from 35 down to 1, so a result in ascending order cannot simply be the
  // order of the request.
  for (int i = 35; i >= 1; --i) {
    // Padding to two digits makes text order equal number order: 7 becomes "o07" and sorts before
    // "o10", where "o7" would sort after it.
    const QString id = QStringLiteral("o%1").arg(i, 2, 10, QLatin1Char('0'));
    ids << id;
    // League o07 is asked for but never written. It must be left out without failing the read,
    // which gives 34 leagues for 35 ids.
    if (i != 7) seed.organization(id);
  }
  // This league exists but is not asked for, so a read that ignored the ids would return 35 and
  // fail the count.
  seed.organization("elsewhere");
  const std::vector<Organization> read = harness.await(leagues.organizationsByIds(ids));
  ASSERT_EQ(read.size(), 34u);
  EXPECT_EQ(read.front().id, QStringLiteral("o01"));
  EXPECT_EQ(read.back().id, QStringLiteral("o35"));
  EXPECT_TRUE(std::is_sorted(read.begin(), read.end(),
                             [](const Organization& a, const Organization& b) { return a.id < b.id; }));
  // An empty request gives an empty result, not an error.
  EXPECT_TRUE(harness.await(leagues.organizationsByIds({})).empty());

  // The live list asks once with every id and passes the answer on.
  Delivered<std::vector<Organization>> live(leagues.watchOrganizationsByIds(ids));
  harness.settle();
  // Exactly one delivery is expected, so a list arriving in partial steps would fail here.
  ASSERT_EQ(live.values.size(), 1u);
  EXPECT_EQ(live.values.back().size(), 34u);
}

TEST_F(OrganizationRepositoryTest, MyAdminRecordIsNoneUntilItIsWritten) {
  Delivered<std::optional<OrgAdmin>> mine(leagues.watchMyOrgAdmin("o1", "u1"));
  harness.settle();
  ASSERT_EQ(mine.values.size(), 1u);
  // A missing admin record is delivered as an empty value, unlike a missing league, which is
  // delivered as an error.
  EXPECT_EQ(mine.values.back(), std::nullopt);
  seed.admin("o1", "u1", "owner");
  ASSERT_EQ(mine.values.size(), 2u);
  // This stops the test before the next line would dereference an empty optional.
  ASSERT_TRUE(mine.values.back());
  EXPECT_EQ(mine.values.back()->role, OrgAdminRole::owner);
}

TEST_F(OrganizationRepositoryTest, SeasonsGamesAndTeamsComeInTheirOrderAndFilter) {
  // The season seeded with 660 is expected before the one seeded with 600, so the seasons come in
  // descending order of that number.
  seed.under("o1", "seasons", "morning", 600, {{"name", "10:00"}});
  seed.under("o1", "seasons", "later", 660, {{"name", "11:00"}});
  const auto game = [&](const QString& id, const char* season, int startMinutes) {
    seed.under("o1", "games", id, 0,
               {{"seasonId", season},
                {"homeTeamId", "t1"},
                {"awayTeamId", "t2"},
                {"homeTeamName", "A"},
                {"awayTeamName", "B"},
                {"startTime", seed.stamp(startMinutes)},
                {"createdBy", "u1"}});
  };
  // The later game is written first, so g1 before g3 in the result shows ordering by start time
  // and not by writing. The game of season s2 starts between them and must be filtered out.
  game("g3", "s1", 30);
  game("g1", "s1", 10);
  game("other", "s2", 20);
  // Only t1 is linked to o1. t2 names another league and t3 is given none here, so neither may
  // appear.
  seed.team("t1", {{"orgId", "o1"}});
  seed.team("t2", {{"orgId", "o2"}});
  seed.team("t3");

  Delivered<std::vector<OrgSeason>> seasons(leagues.watchOrgSeasons("o1"));
  Delivered<std::vector<LeagueGame>> games(leagues.watchOrgGames("o1", "s1"));
  Delivered<std::vector<teams::Team>> orgTeams(leagues.watchOrgTeams("o1"));
  harness.settle();
  EXPECT_EQ(idsOf(seasons.values.back()), (QStringList{"later", "morning"}));
  EXPECT_EQ(idsOf(games.values.back()), (QStringList{"g1", "g3"}));
  EXPECT_EQ(idsOf(orgTeams.values.back()), QStringList{"t1"});
}

TEST_F(OrganizationRepositoryTest, AnnouncementsAndTheAuditLogKeepOnlyTheNewest) {
  // Both lists get more entries than they deliver: 150 announcements numbered 0 to 149, and 250
  // log entries numbered 0 to 249.
  for (int i = 0; i < 250; ++i) {
    const QString id = QStringLiteral("e%1").arg(i, 3, 10, QLatin1Char('0'));
    if (i < 150) {
      seed.under("o1", "announcements", id, i, {{"title", "t"}, {"body", "b"}, {"createdBy", "u1"}});
    }
    seed.under("o1", "auditLog", id, i, {{"actorUid", "u1"}, {"action", "linkedTeam"}});
  }
  Delivered<std::vector<OrgAnnouncement>> announcements(leagues.watchOrgAnnouncements("o1"));
  Delivered<std::vector<OrgAuditEntry>> log(leagues.watchOrgAuditLog("o1"));
  harness.settle();
  // The newest 100 of 150 run from e149 down to e050. The log keeps 200 of 250, from e249 down,
  // and so happens to end at e050 too.
  ASSERT_EQ(announcements.values.back().size(), 100u);
  EXPECT_EQ(announcements.values.back().front().id, QStringLiteral("e149"));
  EXPECT_EQ(announcements.values.back().back().id, QStringLiteral("e050"));
  ASSERT_EQ(log.values.back().size(), 200u);
  EXPECT_EQ(log.values.back().front().id, QStringLiteral("e249"));
  EXPECT_EQ(log.values.back().back().id, QStringLiteral("e050"));

  // One entry without an action loses the whole list for that snapshot.
  seed.under("o1", "auditLog", "broken", 999, {{"actorUid", "u1"}});
  EXPECT_FALSE(log.errors.empty());
}

TEST_F(OrganizationRepositoryTest, OnlyInvitesStoredAsUnclaimedAreListed) {
  // The shared base has no "claimed" key. The two lambdas below add it to copies, so the base can
  // still serve as the unmarked invite.
  const docdb::Map invite{{"code", "C"}, {"kind", "team"}, {"createdBy", "u1"}};
  seed.under("o1", "pendingInvites", "open", 0, [&] {
    docdb::Map data = invite;
    data.insert_or_assign(QStringLiteral("claimed"), false);
    return data;
  }());
  seed.under("o1", "pendingInvites", "used", 0, [&] {
    docdb::Map data = invite;
    data.insert_or_assign(QStringLiteral("claimed"), true);
    return data;
  }());
  // An absent flag does not count as false: this invite has no "claimed" key and must stay out of
  // the list.
  seed.under("o1", "pendingInvites", "unmarked", 0, invite);
  Delivered<std::vector<OrgPendingInvite>> invites(leagues.watchOrgPendingInvites("o1"));
  harness.settle();
  EXPECT_EQ(idsOf(invites.values.back()), QStringList{"open"});
}

TEST_F(OrganizationRepositoryTest, EmailsByUidAsksEachUserOnceAndLeavesOutTheUnreadable) {
  seed.user("a", {{"email", "a@example.com"}});
  seed.user("c", {{"email", "c@example.com"}});
  seed.user("d", {{"displayName", "No mail"}});
  seed.user("e", {{"email", 7}});
  // Only a and c have a usable address. b has no document, d has no email, e stores a number, and
  // x/y is not a single path segment. None of them may fail the call, and the repeated a yields
  // one entry.
  const std::map<QString, QString> emails = harness.await(leagues.emailsByUid({"a", "b", "a", "c", "d", "e", "x/y"}));
  const std::map<QString, QString> expected{{"a", "a@example.com"}, {"c", "c@example.com"}};
  EXPECT_EQ(emails, expected);
}

TEST_F(OrganizationRepositoryTest, TeamMembersComeWithTheirDocumentIds) {
  seed.member("t1", "u1", "coach");
  // The stored uid deliberately differs from the document id. The outer uid must come from the id
  // (u2), while the member record keeps the stored "stale".
  seed.set("teams/t1/members/u2", {{"uid", "stale"}, {"role", "player"}, {"joinedAt", seed.stamp(0)}});
  const std::vector<TeamMemberWithId> members = harness.await(leagues.teamMembersWithIds("t1"));
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].uid, QStringLiteral("u1"));
  EXPECT_EQ(members[0].member.role, teams::TeamRole::coach);
  EXPECT_EQ(members[1].uid, QStringLiteral("u2"));
  EXPECT_EQ(members[1].member.uid, QStringLiteral("stale"));

  // This member lacks the joinedAt that u2 was given. One such record fails the whole read instead
  // of being skipped.
  seed.set("teams/t1/members/u3", {{"uid", "u3"}, {"role", "player"}});
  EXPECT_ANY_THROW(harness.await(leagues.teamMembersWithIds("t1")));
}

TEST_F(OrganizationRepositoryTest, UpdatingOneFieldLeavesEveryOtherKey) {
  seed.organization("o1", {{"name", "Metro"}, {"timezone", "Europe/Oslo"}, {"sport", "hockey"}});
  harness.await(leagues.updateOrgFields("o1", OrgFieldChanges{.colorHex = QStringLiteral("#10B981")}));
  const docdb::Map data = seed.get("organizations/o1").data();
  EXPECT_EQ(data.at(QStringLiteral("colorHex")), docdb::Value("#10B981"));
  EXPECT_EQ(data.at(QStringLiteral("name")), docdb::Value("Metro"));
  EXPECT_EQ(data.at(QStringLiteral("timezone")), docdb::Value("Europe/Oslo"));
  // The exact key count catches a key that the update dropped or added beyond those compared
  // above.
  EXPECT_EQ(data.size(), 6u);

  harness.await(leagues.updateOrgFields("o1", OrgFieldChanges{.sport = teams::TeamSport::rugby}));
  EXPECT_EQ(seed.get("organizations/o1").data().at(QStringLiteral("sport")), docdb::Value("rugby"));
  // Updating a league that has no document must fail.
  EXPECT_ANY_THROW(harness.await(leagues.updateOrgFields("missing", OrgFieldChanges{.name = QStringLiteral("X")})));
}

TEST_F(OrganizationRepositoryTest, SavingADraftAgainChangesOnlyTitleAndBody) {
  const QString id =
      harness.await(leagues.saveAnnouncementDraft("o1", std::nullopt, "Rain", "Closed", "u1", QStringLiteral("Ann")));
  const docdb::Map first = seed.get("organizations/o1/announcements/" + id).data();
  EXPECT_EQ(first.size(), 8u);
  EXPECT_EQ(first.at(QStringLiteral("status")), docdb::Value("draft"));
  // The key itself has to be stored with a null value, since at() throws when it is absent.
  EXPECT_TRUE(first.at(QStringLiteral("sentAt")).isNull());
  // The id lives in the document path and is not repeated among the fields.
  EXPECT_EQ(first.count(QStringLiteral("id")), 0u);

  // The second save passes another uid and no name. Neither may replace what the first save
  // stored, and the same id must come back.
  EXPECT_EQ(harness.await(leagues.saveAnnouncementDraft("o1", id, "Sun", "Open", "u2", std::nullopt)), id);
  docdb::Map second = seed.get("organizations/o1/announcements/" + id).data();
  EXPECT_EQ(second.at(QStringLiteral("title")), docdb::Value("Sun"));
  EXPECT_EQ(second.at(QStringLiteral("body")), docdb::Value("Open"));
  // Putting the two edited fields back and comparing the whole maps proves that no other key
  // changed, without naming each one.
  second.insert_or_assign(QStringLiteral("title"), docdb::Value("Rain"));
  second.insert_or_assign(QStringLiteral("body"), docdb::Value("Closed"));
  EXPECT_EQ(second, first);

  harness.await(leagues.deleteAnnouncement("o1", id));
  EXPECT_FALSE(seed.get("organizations/o1/announcements/" + id).exists());
}

TEST_F(OrganizationRepositoryTest, ADivisionStartsEmptyAndTakesItsTeams) {
  const QString id = harness.await(leagues.createDivision("o1", "North", "s1"));
  Delivered<std::vector<OrgDivision>> divisions(leagues.watchOrgDivisions("o1", "s1"));
  harness.settle();
  ASSERT_EQ(divisions.values.back().size(), 1u);
  EXPECT_TRUE(divisions.values.back().front().teamIds.isEmpty());
  // The ids are given out of alphabetical order and must come back as given, not sorted. The open
  // watch delivers the change.
  harness.await(leagues.setDivisionTeams("o1", id, {"t2", "t1"}));
  EXPECT_EQ(divisions.values.back().front().teamIds, (QStringList{"t2", "t1"}));
}

}  // namespace
}  // namespace qv::leagues
