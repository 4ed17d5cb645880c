// Every league access rule with a hostile client refused.
#include "backend/leagues/league_rules.h"
#include "platform/async/testing/fake_clock.h"

#include "backend/leagues/leagues_server_fixture.h"

namespace qv::backend::leagues {
namespace {

// Each case acts as one of the fixture's users and compares the resulting code with "ok" or
// "permission-denied". In league o1, ada is the owner, bob an admin, cy a member of one of its
// teams and eve an outsider. Starting documents are put in place with seed or through
// harness.trusted(), then the read, list and write helpers make the client's call under the name
// they are given. Order matters within a case: an accepted write stays in the database, and later
// expectations are judged against it.
class LeagueRulesTest : public LeaguesServerTest {
 protected:
  // The author is bob whoever is signed in, so a case can tell the author of a draft from the
  // league's other admins. Passing "sent" gives an announcement that clients can no longer change.
  void draft(const QString& id, const char* status = "draft") {
    seed("organizations/o1/announcements/" + id, {{"title", "Rain"},
                                                  {"body", "Closed"},
                                                  {"createdBy", bob},
                                                  {"createdAt", docdb::Timestamp{1000, 0}},
                                                  {"status", status}});
  }
  // Builds a complete draft that the rules accept on create. createdAt is read from the harness
  // clock because the rules check it against the present. Cases copy this map and change one key,
  // so that a refusal can be put down to that key. The null createdByName passes only while the
  // server has no name for the author.
  docdb::Map newDraft(const QString& createdBy) {
    return {{"title", "Rain"},
            {"body", "Closed"},
            {"createdBy", createdBy},
            {"createdByName", nullptr},
            {"createdAt", docdb::Timestamp::fromTimePoint(harness.clock().now())},
            {"status", "draft"},
            {"sentAt", nullptr},
            {"recipientCount", 0}};
  }
};

// cy holds no admin role and reads the league through team membership alone, while eve has neither
// tie and is refused.
TEST_F(LeagueRulesTest, TheLeagueIsReadByItsAdminsAndTheMembersOfItsTeamsOnly) {
  EXPECT_EQ(getCode("ada", "organizations/o1"), "ok");
  EXPECT_EQ(getCode("bob", "organizations/o1"), "ok");
  EXPECT_EQ(getCode("cy", "organizations/o1"), "ok");
  EXPECT_EQ(getCode("eve", "organizations/o1"), "permission-denied");
  // getCode works for a named user, so the signed-out read has to go straight through
  // harness.database().
  harness.signOut();
  EXPECT_EQ(platform::testing::codeOf([&] { harness.await(harness.database().doc("organizations/o1").get()); }),
            "permission-denied");

  // A forged admin record (its uid another's) admits nobody.
  const QString eve = harness.signIn("eve");
  // The record lies under eve's own uid and grants the admin role, but its uid field names bob.
  // The path alone is not enough: the field must agree with it.
  seed("organizations/o1/admins/" + eve, {{"uid", bob}, {"role", "admin"}, {"joinedAt", docdb::Timestamp{1, 0}}});
  EXPECT_EQ(getCode("eve", "organizations/o1"), "permission-denied");
}

TEST_F(LeagueRulesTest, MyLeaguesQuerySeesOnlyReadableLeagues) {
  seed("organizations/o2", {{"name", "Other"}, {"createdBy", "someone"}, {"createdAt", docdb::Timestamp{1, 0}}});
  harness.signIn("cy");
  const docdb::Array ids{docdb::Value("o1"), docdb::Value("o2")};
  // The ids name one league cy may read and one that cy has no part in. The query is answered with
  // the readable league only, and o2 does not cause the whole query to be refused.
  const docdb::Query query =
      harness.database().collection("organizations").where(docdb::FieldPath::documentId(), docdb::FilterOp::In, ids);
  const docdb::QuerySnapshot answer = harness.await(query.get());
  // A fatal check, because front() on an empty list below would be undefined behaviour.
  ASSERT_EQ(answer.docs().size(), 1u);
  EXPECT_EQ(answer.docs().front().id(), QStringLiteral("o1"));
  harness.signOut();
  // The same query object is run again after signing out. Access is judged when get runs, not when
  // the query was built, and a signed-out caller gets a refusal, not an empty answer.
  EXPECT_EQ(platform::testing::codeOf([&] { harness.await(query.get()); }), "permission-denied");
}

// The league's schedule, results, standings and brackets are shown to the
// members of its teams too; what only its admins see stays theirs.
TEST_F(LeagueRulesTest, TheMembersOfItsTeamsReadItsSeasonsGamesAndBrackets) {
  harness.signIn("eve");
  for (const char* collection : {"seasons", "games", "brackets"}) {
    const QString path = QStringLiteral("organizations/o1/") + QString::fromLatin1(collection);
    // The document must exist so that the update further down is refused by the rules and not for
    // want of a target.
    seed(path + "/x", {{"name", "x"}});
    for (const char* reader : {"ada", "bob", "cy"}) {
      EXPECT_EQ(listCode(reader, path), "ok") << collection << " " << reader;
      EXPECT_EQ(getCode(reader, path + "/x"), "ok") << collection << " " << reader;
    }
    EXPECT_EQ(listCode("eve", path), "permission-denied") << collection;
    EXPECT_EQ(getCode("eve", path + "/x"), "permission-denied") << collection;
    // Reading gives no right to write: a team member cannot create here, and bob cannot update
    // even though he is an admin.
    EXPECT_EQ(setCode("cy", path + "/y", {{"name", "forged"}}), "permission-denied") << collection;
    EXPECT_EQ(updateCode("bob", path + "/x", {{"name", "forged"}}), "permission-denied") << collection;
  }
}

TEST_F(LeagueRulesTest, SubcollectionsAreForAdminsAndOwnAdminRecordsForAnyone) {
  for (const char* collection : {"admins", "divisions", "announcements", "auditLog", "pendingInvites"}) {
    const QString path = QStringLiteral("organizations/o1/") + QString::fromLatin1(collection);
    EXPECT_EQ(listCode("ada", path), "ok") << collection;
    EXPECT_EQ(listCode("bob", path), "ok") << collection;
    EXPECT_EQ(listCode("cy", path), "permission-denied") << collection;
    // This case stores no document x, so the refusal does not depend on whether the target exists.
    EXPECT_EQ(getCode("cy", path + "/x"), "permission-denied") << collection;
  }
  // The path ends in cy's own uid, and that is enough for the read although cy is no admin. The
  // next line shows that the same reader gets nowhere with another user's record, and the one
  // after that an admin may read anybody's.
  EXPECT_EQ(getCode("cy", "organizations/o1/admins/" + cy), "ok");
  EXPECT_EQ(getCode("cy", "organizations/o1/admins/" + bob), "permission-denied");
  EXPECT_EQ(getCode("bob", "organizations/o1/admins/" + cy), "ok");
}

TEST_F(LeagueRulesTest, OnlyAnAdminChangesTheSettingsKeys) {
  // Used three times before the other checks and once more at the end, when the league has been
  // archived.
  const docdb::FieldUpdates colour{{QStringLiteral("colorHex"), docdb::Value("#10B981")}};
  EXPECT_EQ(updateCode("cy", "organizations/o1", colour), "permission-denied");
  EXPECT_EQ(updateCode("eve", "organizations/o1", colour), "permission-denied");
  EXPECT_EQ(updateCode("bob", "organizations/o1", colour), "ok");
  EXPECT_EQ(updateCode("ada", "organizations/o1", {{QStringLiteral("sport"), docdb::Value("hockey")}}), "ok");
  // Keys the backend keeps, a damaged value and an emptied name are refused.
  for (const char* key : {"ownerUid", "teamIds", "status", "publicShareId", "logoUrl", "demo", "createdBy"}) {
    // ada is the owner, the highest role there is, so these refusals come from the key and not
    // from who is asking.
    EXPECT_EQ(updateCode("ada", "organizations/o1", {{QString::fromLatin1(key), docdb::Value("x")}}),
              "permission-denied")
        << key;
  }
  // The sport must be one of a known set: hockey passed above, curling does not.
  EXPECT_EQ(updateCode("ada", "organizations/o1", {{QStringLiteral("sport"), docdb::Value("curling")}}),
            "permission-denied");
  // Two spaces are not an empty string, so the rule has to look at the name without its
  // surrounding blanks.
  EXPECT_EQ(updateCode("ada", "organizations/o1", {{QStringLiteral("name"), docdb::Value("  ")}}), "permission-denied");
  // The limit is 50 characters: 51 are refused here and exactly 50 pass below.
  EXPECT_EQ(updateCode("ada", "organizations/o1", {{QStringLiteral("name"), docdb::Value(QString(51, 'x'))}}),
            "permission-denied");
  EXPECT_EQ(updateCode("ada", "organizations/o1", {{QStringLiteral("name"), docdb::Value(QString(50, 'x'))}}), "ok");
  // Each value breaks the form of "#10B981" in its own way: five digits, a G that is no hex digit,
  // no leading #, and seven digits. The loop variable hides the outer colour, which is in view
  // again after the loop.
  for (const char* colour : {"#12345", "#12345G", "red", "#1234567"}) {
    EXPECT_EQ(updateCode("bob", "organizations/o1", {{QStringLiteral("colorHex"), docdb::Value(colour)}}),
              "permission-denied")
        << colour;
  }
  // Nobody creates or deletes a league directly.
  EXPECT_EQ(setCode("ada", "organizations/mine",
                    {{"name", "Mine"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1, 0}}}),
            "permission-denied");
  // Not even the owner may delete the league.
  EXPECT_EQ(deleteCode("ada", "organizations/o1"), "permission-denied");
  // An archived league is frozen.
  seed("organizations/o1",
       {{"name", "Metro"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}, {"status", "archived"}});
  // bob made this very update successfully above and ada still owns the league, so the archived
  // status alone accounts for the refusal.
  EXPECT_EQ(updateCode("ada", "organizations/o1", colour), "permission-denied");
}

TEST_F(LeagueRulesTest, DraftsAreTheAdminsOwnAndSentAnnouncementsStay) {
  EXPECT_EQ(setCode("bob", "organizations/o1/announcements/a1", newDraft(bob)), "ok");
  EXPECT_EQ(setCode("cy", "organizations/o1/announcements/a2", newDraft(cy)), "permission-denied");
  // bob is an admin, but the draft names ada as its author. createdBy must be the uid of the user
  // who writes.
  EXPECT_EQ(setCode("bob", "organizations/o1/announcements/a3", newDraft(ada)), "permission-denied");
  docdb::Map sent = newDraft(bob);
  // insert_or_assign is needed because newDraft has already set the key; a plain insert would
  // leave "draft" in place and the case would test nothing.
  sent.insert_or_assign(QStringLiteral("status"), docdb::Value("sent"));
  EXPECT_EQ(setCode("bob", "organizations/o1/announcements/a4", sent), "permission-denied");
  docdb::Map reaching = newDraft(bob);
  // A new draft must start at zero recipients, so a client cannot claim a reach of 40.
  reaching.insert_or_assign(QStringLiteral("recipientCount"), docdb::Value(40));
  EXPECT_EQ(setCode("bob", "organizations/o1/announcements/a5", reaching), "permission-denied");

  // Stored as bob's draft, so bob is the one user below who may edit or delete it.
  draft("d1");
  const docdb::FieldUpdates retitle{{QStringLiteral("title"), docdb::Value("Sun")}};
  EXPECT_EQ(updateCode("cy", "organizations/o1/announcements/d1", retitle), "permission-denied");
  EXPECT_EQ(updateCode("ada", "organizations/o1/announcements/d1", retitle), "permission-denied")
      << "another admin's draft, even the owner's";
  EXPECT_EQ(updateCode("bob", "organizations/o1/announcements/d1", retitle), "ok");
  // The author may change the text but not move the status to "sent"; sending is not a client
  // write.
  EXPECT_EQ(updateCode("bob", "organizations/o1/announcements/d1", {{QStringLiteral("status"), docdb::Value("sent")}}),
            "permission-denied");
  EXPECT_EQ(deleteCode("cy", "organizations/o1/announcements/d1"), "permission-denied");

  // The editor's limits hold for a client's own writes too.
  for (const QString& title : {QString(81, u'a'), QStringLiteral("  ")}) {
    // A title of 81 characters and one of blanks only are both refused. Each is tried on an update
    // here and on a create below, since a limit kept on one path alone could be passed by the
    // other.
    EXPECT_EQ(updateCode("bob", "organizations/o1/announcements/d1", {{QStringLiteral("title"), docdb::Value(title)}}),
              "permission-denied");
    docdb::Map tooLong = newDraft(bob);
    tooLong.insert_or_assign(QStringLiteral("title"), docdb::Value(title));
    EXPECT_EQ(setCode("bob", "organizations/o1/announcements/a6", tooLong), "permission-denied");
  }
  // The body may hold 2000 characters: 2001 are refused and exactly 2000 are accepted next.
  EXPECT_EQ(updateCode("bob", "organizations/o1/announcements/d1",
                       {{QStringLiteral("body"), docdb::Value(QString(2001, u'b'))}}),
            "permission-denied");
  EXPECT_EQ(updateCode("bob", "organizations/o1/announcements/d1",
                       {{QStringLiteral("body"), docdb::Value(QString(2000, u'b'))}}),
            "ok");

  draft("s1", "sent");
  EXPECT_EQ(updateCode("ada", "organizations/o1/announcements/s1", retitle), "permission-denied");
  EXPECT_EQ(deleteCode("ada", "organizations/o1/announcements/s1"), "permission-denied");
  // This works because d1 is still a draft: the earlier attempt to mark it sent was refused and
  // changed nothing. It has to stay after the edits of d1 above.
  EXPECT_EQ(deleteCode("bob", "organizations/o1/announcements/d1"), "ok");
}

// A draft's author is who wrote it, under their true name, and now; an
// archived league takes no drafts.
TEST_F(LeagueRulesTest, ADraftCarriesItsTrueAuthorOnAnActiveLeague) {
  // createdByName is compared with this stored display name, so it must be in place before any
  // draft is written.
  seed("users/" + bob, {{"displayName", "Bob"}});
  docdb::Map named = newDraft(bob);
  named.insert_or_assign(QStringLiteral("createdByName"), docdb::Value("Bob"));
  docdb::Map faked = named;
  faked.insert_or_assign(QStringLiteral("createdByName"), docdb::Value("The Commissioner"));
  EXPECT_EQ(setCode("bob", "organizations/o1/announcements/f1", faked), "permission-denied") << "a made-up name";
  // The same map with its null name was accepted in the case above, where no name had been stored
  // for bob. Once the server knows one, leaving it out is refused.
  EXPECT_EQ(setCode("bob", "organizations/o1/announcements/f2", newDraft(bob)), "permission-denied")
      << "hiding a name the server has";
  docdb::Map future = named;
  // 4,000,000,000 seconds after the epoch falls in the year 2096.
  future.insert_or_assign(QStringLiteral("createdAt"), docdb::Timestamp{4'000'000'000, 0});
  EXPECT_EQ(setCode("bob", "organizations/o1/announcements/f3", future), "permission-denied") << "dated ahead";
  // Besides showing that the true name is accepted, this leaves n1 in the database for the update
  // tried after archiving.
  EXPECT_EQ(setCode("bob", "organizations/o1/announcements/n1", named), "ok");

  // An update changes the status alone and keeps the league's other fields, so bob is still an
  // admin of it.
  harness.await(harness.trusted().doc("organizations/o1").update({{"status", "archived"}}));
  EXPECT_EQ(setCode("bob", "organizations/o1/announcements/n2", named), "permission-denied") << "archived";
  // n1 is bob's own draft and the title is within the limits, which leaves the archived league as
  // the reason for refusal.
  EXPECT_EQ(updateCode("bob", "organizations/o1/announcements/n1", {{QStringLiteral("title"), docdb::Value("Sun")}}),
            "permission-denied")
      << "archived";
}

TEST_F(LeagueRulesTest, ATimeZoneIsOneTheZoneDatabaseKnows) {
  EXPECT_EQ(updateCode("ada", "organizations/o1", {{QStringLiteral("timezone"), docdb::Value("Europe/Lisbon")}}), "ok");
  // The three values are an enormous string, a name shaped like a zone that no database lists, and
  // an empty one. The failure message prints just the first 20 characters, or the first value
  // would flood the log.
  for (const QString& zone : {QString(1'000'000, u'z'), QStringLiteral("Mars/Olympus"), QStringLiteral("")}) {
    EXPECT_EQ(updateCode("ada", "organizations/o1", {{QStringLiteral("timezone"), docdb::Value(zone)}}),
              "permission-denied")
        << zone.left(20).toStdString();
  }
}

TEST_F(LeagueRulesTest, ATeamsLeagueAnnouncementsAreReadByItsMembersAndItsLeaguesAdminsAndWrittenByNoClient) {
  // orgId makes o1 the team's league, which is what opens the team's copies to the admins of o1.
  seed("teams/t1", {{"name", "Otters"}, {"orgId", "o1"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1, 0}}});
  const docdb::Map delivered{{"orgId", "o1"}, {"orgName", "Metro"}, {"title", "Rain"}, {"body", "Closed"}};
  seed("teams/t1/leagueAnnouncements/a1", delivered);
  for (const char* name : {"cy", "bob", "ada"}) {
    EXPECT_EQ(getCode(name, "teams/t1/leagueAnnouncements/a1"), "ok") << name;
    EXPECT_EQ(listCode(name, "teams/t1/leagueAnnouncements"), "ok") << name;
  }
  EXPECT_EQ(getCode("eve", "teams/t1/leagueAnnouncements/a1"), "permission-denied");
  EXPECT_EQ(listCode("eve", "teams/t1/leagueAnnouncements"), "permission-denied");
  // A member record that names someone else admits nobody.
  const QString eve = harness.signIn("eve");
  // As with the forged admin record, the document sits under eve's uid while its uid field names
  // cy, so it does not make eve a member.
  seed("teams/t1/members/" + eve, {{"uid", cy}, {"role", "player"}, {"joinedAt", docdb::Timestamp{1, 0}}});
  EXPECT_EQ(getCode("eve", "teams/t1/leagueAnnouncements/a1"), "permission-denied");
  harness.signOut();
  EXPECT_EQ(platform::testing::codeOf(
                [&] { harness.await(harness.database().doc("teams/t1/leagueAnnouncements/a1").get()); }),
            "permission-denied");
  // The same three users who could read are refused here. The create sends the very map that was
  // seeded, so its shape is not at fault, and the delete aims at a document that exists.
  for (const char* name : {"cy", "bob", "ada"}) {
    EXPECT_EQ(setCode(name, "teams/t1/leagueAnnouncements/a2", delivered), "permission-denied") << name;
    EXPECT_EQ(deleteCode(name, "teams/t1/leagueAnnouncements/a1"), "permission-denied") << name;
  }
}

TEST_F(LeagueRulesTest, DivisionsAreCreatedAndFilledByAdminsOnly) {
  // A division must belong to the running season, so the season is set before any division is
  // written.
  harness.await(harness.trusted().doc("organizations/o1").update({{"currentSeasonId", "s1"}}));
  const docdb::Map division{
      {"name", "North"}, {"seasonId", "s1"}, {"teamIds", docdb::Array{}}, {"createdAt", docdb::Timestamp{1, 0}}};
  EXPECT_EQ(setCode("cy", "organizations/o1/divisions/d1", division), "permission-denied");
  EXPECT_EQ(setCode("bob", "organizations/o1/divisions/d1", division), "ok");
  // Apart from the missing season, this map also lacks the team list and the creation time.
  EXPECT_EQ(setCode("bob", "organizations/o1/divisions/d2", {{"name", "No season"}}), "permission-denied");
  const docdb::FieldUpdates teams{{QStringLiteral("teamIds"), docdb::Array{docdb::Value("t1")}}};
  EXPECT_EQ(updateCode("cy", "organizations/o1/divisions/d1", teams), "permission-denied");
  EXPECT_EQ(updateCode("ada", "organizations/o1/divisions/d1", teams), "ok");
  // The season of an existing division cannot be moved to another one by an update, even by the
  // owner.
  EXPECT_EQ(updateCode("ada", "organizations/o1/divisions/d1", {{QStringLiteral("seasonId"), docdb::Value("s9")}}),
            "permission-denied");
  // Clients may create and fill divisions but not delete them, whatever their role.
  EXPECT_EQ(deleteCode("ada", "organizations/o1/divisions/d1"), "permission-denied");
  // Another league's team is no team of this league's divisions.
  const docdb::FieldUpdates foreign{{QStringLiteral("teamIds"), docdb::Array{docdb::Value("t1"), docdb::Value("t9")}}};
  // t1 was accepted on its own above; adding t9, which is not a team of o1, spoils the whole list.
  EXPECT_EQ(updateCode("ada", "organizations/o1/divisions/d1", foreign), "permission-denied");
  docdb::Map withForeign = division;
  // The same check must hold on create, or a foreign team could be brought in with a new division.
  withForeign.insert_or_assign(QStringLiteral("teamIds"), docdb::Array{docdb::Value("t9")});
  EXPECT_EQ(setCode("bob", "organizations/o1/divisions/d3", withForeign), "permission-denied");
}

// A team sits in one division of a season; a division is named as the
// prompt names it and belongs to the running season.
TEST_F(LeagueRulesTest, ADivisionIsNamedForTheRunningSeasonAndFilesATeamOnce) {
  // Makes s2 the running season, which turns s1 into a past one, and lists both t1 and t2 as teams
  // of the league so that either may be filed.
  harness.await(
      harness.trusted()
          .doc("organizations/o1")
          .update({{"currentSeasonId", "s2"}, {"teamIds", docdb::Array{docdb::Value("t1"), docdb::Value("t2")}}}));
  const auto division = [](const char* name, const char* seasonId, docdb::Array teams = {}) {
    return docdb::Map{
        {"name", name}, {"seasonId", seasonId}, {"teamIds", std::move(teams)}, {"createdAt", docdb::Timestamp{1, 0}}};
  };
  // Each row departs from an acceptable division in a single respect. The long name has 53
  // characters, three past the limit.
  const struct {
    const char* what;
    docdb::Map data;
  } refused[] = {
      {"a blank name", division("   ", "s2")},
      {"an untrimmed name", division(" North", "s2")},
      {"a name past 50 characters", division("Northern Metropolitan Over Thirty Five Recreational A", "s2")},
      {"a past season", division("North", "s1")},
      {"a team twice", division("North", "s2", {docdb::Value("t1"), docdb::Value("t1")})},
  };
  // The rows can share the id dx because no refused create leaves a document behind.
  for (const auto& c : refused)
    EXPECT_EQ(setCode("bob", "organizations/o1/divisions/dx", c.data), "permission-denied") << c.what;

  // Files t1 under North, the state that the next refusals depend on.
  EXPECT_EQ(setCode("bob", "organizations/o1/divisions/d1", division("North", "s2", {docdb::Value("t1")})), "ok");
  EXPECT_EQ(setCode("bob", "organizations/o1/divisions/d2", division("South", "s2", {docdb::Value("t1")})),
            "permission-denied")
      << "t1 is in North already";
  // The refused create left no d2, so the id is still free and this is a create again.
  EXPECT_EQ(setCode("bob", "organizations/o1/divisions/d2", division("South", "s2")), "ok");
  const docdb::FieldUpdates both{{QStringLiteral("teamIds"), docdb::Array{docdb::Value("t1"), docdb::Value("t2")}}};
  // t2 is free, but t1 is still filed in d1, and one clash refuses the whole update.
  EXPECT_EQ(updateCode("bob", "organizations/o1/divisions/d2", both), "permission-denied");
  const docdb::FieldUpdates none{{QStringLiteral("teamIds"), docdb::Array{}}};
  // Emptying North releases t1. The identical update of d2 that has just failed then passes, so
  // moving a team takes two writes in this order.
  EXPECT_EQ(updateCode("bob", "organizations/o1/divisions/d1", none), "ok");
  EXPECT_EQ(updateCode("bob", "organizations/o1/divisions/d2", both), "ok") << "unfiled from North first";
}

TEST_F(LeagueRulesTest, WhatTheBackendWritesNoClientWrites) {
  const docdb::Map anything{{"name", "x"}, {"createdAt", docdb::Timestamp{1, 0}}};
  // ada owns the league, so if she is refused on these paths no lower role can be expected to
  // pass.
  for (const char* path : {"admins/eve", "seasons/s1", "games/g1", "brackets/b1", "auditLog/e1", "pendingInvites/i1"}) {
    EXPECT_EQ(setCode("ada", "organizations/o1/" + QString::fromLatin1(path), anything), "permission-denied") << path;
  }
  // An admin may not make themselves owner, nor anyone else an admin.
  EXPECT_EQ(setCode("bob", "organizations/o1/admins/" + bob,
                    {{"uid", bob}, {"role", "owner"}, {"joinedAt", docdb::Timestamp{1, 0}}}),
            "permission-denied");
  // The index of invite codes is closed to clients both ways: eve cannot plant a code, and even
  // the owner of o1 cannot look one up.
  EXPECT_EQ(setCode("eve", "orgInviteCodes/ABCDEFGH", {{"orgId", "o1"}}), "permission-denied");
  EXPECT_EQ(getCode("ada", "orgInviteCodes/ABCDEFGH"), "permission-denied");
}

}  // namespace
}  // namespace qv::backend::leagues
