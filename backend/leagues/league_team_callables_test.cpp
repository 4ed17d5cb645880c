// League team codes: making, looking up and redeeming them, and linking a
// team directly.
#include "backend/leagues/league_team_callables.h"

#include <gtest/gtest.h>

#include "backend/core/local_backend.h"
#include "backend/leagues/leagues_server_fixture.h"
#include "backend/teams/invite_throttle.h"
#include "core/backend/backend_app.h"
#include "platform/functions/callable_transport.h"
#include "platform/functions/functions.h"

namespace qv::backend::leagues {
namespace {

// Beside the fixture's Metro (o1, ada's, with bob as admin): Hawks (t2),
// coached by dee with eve as captain, in no league; Rival (o2) with its
// team Comets (t3), also coached by dee.
class LeagueTeamCodesTest : public LeaguesServerTest {
 protected:
  LeagueTeamCodesTest() {
    dee = harness.signIn(QStringLiteral("dee"));
    eve = harness.signIn(QStringLiteral("eve"));
    // The link is kept on both sides, in the league's teamIds and in the team's orgId, so the
    // tests look at both. Metro is seeded without a status, and the tests count on that being
    // taken as active.
    seed("organizations/o1", {{"name", "Metro"},
                              {"sport", "soccer"},
                              {"createdBy", ada},
                              {"createdAt", docdb::Timestamp{1000, 0}},
                              {"teamIds", docdb::Array{docdb::Value("t1")}}});
    seed("teams/t1",
         {{"name", "Lions"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}, {"orgId", "o1"}});
    seed("teams/t2", {{"name", "Hawks"}, {"createdBy", dee}, {"createdAt", docdb::Timestamp{1000, 0}}});
    member("t2", dee, "coach");
    member("t2", eve, "captain");
    // Seeded without listing Comets in teamIds, so the refusals for t3 rest on the orgId stored on
    // the team itself.
    seed("organizations/o2", {{"name", "Rival"}, {"createdBy", eve}, {"createdAt", docdb::Timestamp{1000, 0}}});
    seed("teams/t3",
         {{"name", "Comets"}, {"createdBy", dee}, {"createdAt", docdb::Timestamp{1000, 0}}, {"orgId", "o2"}});
    member("t3", dee, "coach");
    // The audit log check expects this stored name as actorName.
    seed("users/" + dee, {{"displayName", "Dee"}});
  }
  // Seeds the membership directly, so a test can hand out any role without an invite. A second
  // call for the same team and user changes the role, as the linking test does when bob goes from
  // player to coach.
  void member(const QString& teamId, const QString& uid, const char* role) {
    seed("teams/" + teamId + "/members/" + uid,
         {{"uid", uid}, {"role", role}, {"joinedAt", docdb::Timestamp{1000, 0}}});
  }
  // Signs in first and leaves that user signed in, so a test that wants a signed-out caller has to
  // sign out after using this. Returns the callable's answer; tests that expect a refusal use
  // callCode.
  QVariantMap call(const QString& name, const QString& callable, QVariantMap data) {
    harness.signIn(name);
    return harness.await(harness.functions().httpsCallable(callable).call(std::move(data)));
  }
  // Defaults to bob, who is an admin of Metro but did not create it, so most tests also show that
  // an ordinary admin may make codes.
  QString newCode(const QString& name = QStringLiteral("bob")) {
    return call(name, "createLeagueTeamInvite", {{"orgId", "o1"}}).value("code").toString();
  }
  // Gives the error code, or "ok" on success, not the answer itself.
  QString redeem(const QString& name, const QString& code, const QString& teamId = QStringLiteral("t2")) {
    return callCode(name, "redeemLeagueTeamInvite", {{"code", code}, {"teamId", teamId}});
  }
  // The lookup as a signed-out visitor on `connection`.
  QString lookUpSignedOut(const QString& code, const QString& connection, const QString& address) {
    harness.signOut();
    return platform::testing::codeOf([&] {
      // Dispatched straight to the backend because the connection and address have to be chosen
      // here, which httpsCallable calls in these tests do not offer.
      harness.await(harness.app().backend().callables().dispatch(QStringLiteral("getLeagueTeamInviteInfo"),
                                                                 {{"code", code}}, std::nullopt,
                                                                 platform::functions::CallOrigin{connection, address}));
    });
  }
  QString orgIdOf(const QString& teamId) {
    const docdb::Map team = *stored("teams/" + teamId);
    return team.contains("orgId") ? team.at("orgId").toString() : QStringLiteral("<none>");
  }
  docdb::Array metroTeams() { return stored("organizations/o1")->at("teamIds").toArray(); }

  QString dee, eve;
};

TEST_F(LeagueTeamCodesTest, ACoachBringsATeamInWithTheCodeAndAgainFindsItAlreadyIn) {
  const QString code = newCode();
  // Stops the test here on a bad code, since the document paths below are built from it.
  ASSERT_EQ(code.size(), 8);
  const QString inviteId = stored("orgInviteCodes/" + code)->at("inviteId").toString();
  const docdb::Map invite = *stored("organizations/o1/pendingInvites/" + inviteId);
  EXPECT_EQ(invite.at("kind").toString(), "team");
  EXPECT_EQ(invite.at("createdBy").toString(), bob);
  EXPECT_TRUE(invite.contains("expiresAt"));

  // Typed in lower case with spaces around it, so this passes only if the code is normalised
  // before the search.
  const QVariantMap joined =
      call("dee", "redeemLeagueTeamInvite", {{"code", "  " + code.toLower() + " "}, {"teamId", "t2"}});
  EXPECT_EQ(joined, (QVariantMap{{"orgId", "o1"}, {"orgName", "Metro"}, {"alreadyLinked", false}}));
  EXPECT_EQ(orgIdOf("t2"), "o1");
  // The comparison includes order: the new team is added after those already there.
  EXPECT_EQ(metroTeams(), (docdb::Array{docdb::Value("t1"), docdb::Value("t2")}));
  const docdb::QuerySnapshot log = harness.await(harness.trusted().collection("organizations/o1/auditLog").get());
  // Exactly one entry, so making the code wrote nothing to the log and the link wrote once.
  ASSERT_EQ(log.docs().size(), 1u);
  EXPECT_EQ(log.docs().front().data().at("action").toString(), "linkedTeam");
  EXPECT_EQ(log.docs().front().data().at("actorName").toString(), "Dee");
  EXPECT_EQ(log.docs().front().data().at("targetName").toString(), "Hawks");
  EXPECT_EQ(stored("orgInviteCodes/" + code)->at("uses").toInteger(), 1);

  // The same team and code again: the call succeeds, but the count below has to stay at 1.
  EXPECT_EQ(call("dee", "redeemLeagueTeamInvite", {{"code", code}, {"teamId", "t2"}}).value("alreadyLinked"), true);
  EXPECT_EQ(stored("orgInviteCodes/" + code)->at("uses").toInteger(), 1) << "an already linked team uses nothing";
}

TEST_F(LeagueTeamCodesTest, RedeemingRefusesWhoDoesNotManageTheTeamAndTeamsOfOtherLeagues) {
  const QString code = newCode();
  EXPECT_EQ(redeem("eve", code), "permission-denied") << "a captain does not manage";
  // Lions are already in Metro, yet cy gets a refusal and not alreadyLinked, so the role is
  // checked before that answer is given.
  EXPECT_EQ(redeem("cy", code, "t1"), "permission-denied") << "a player of a team already in";
  EXPECT_EQ(redeem("dee", code, "t3"), "failed-precondition") << "Comets are in Rival";
  EXPECT_EQ(redeem("dee", code, "gone"), "not-found");
  // An id with path characters is refused as malformed, before any document is looked for.
  EXPECT_EQ(redeem("dee", code, "../t2"), "invalid-argument");
  harness.signOut();
  // Called without the helpers, since call and redeem would sign someone in.
  EXPECT_EQ(platform::testing::codeOf([&] {
              harness.await(
                  harness.functions().httpsCallable("redeemLeagueTeamInvite").call({{"code", code}, {"teamId", "t2"}}));
            }),
            "unauthenticated");
  // After all the refusals neither the teams nor the league's list may have changed.
  EXPECT_EQ(orgIdOf("t2"), "<none>");
  EXPECT_EQ(orgIdOf("t3"), "o2");
  EXPECT_EQ(metroTeams().size(), 1u);
}

TEST_F(LeagueTeamCodesTest, OnlyTheActiveLeaguesAdminsMakeCodes) {
  EXPECT_EQ(callCode("dee", "createLeagueTeamInvite", {{"orgId", "o1"}}), "permission-denied");
  EXPECT_EQ(callCode("cy", "createLeagueTeamInvite", {{"orgId", "o1"}}), "permission-denied");
  EXPECT_EQ(callCode("ada", "createLeagueTeamInvite", {{"orgId", "o1/x"}}), "invalid-argument");
  // The same league accepts ada with a proper id, so the refusals above come from the caller or
  // the id and not from the league.
  EXPECT_EQ(callCode("ada", "createLeagueTeamInvite", {{"orgId", "o1"}}), "ok");
  // Archives Metro by seeding it again. The caller stays the same, so only the status can explain
  // the refusal that follows.
  seed("organizations/o1",
       {{"name", "Metro"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}, {"status", "archived"}});
  EXPECT_EQ(callCode("ada", "createLeagueTeamInvite", {{"orgId", "o1"}}), "failed-precondition");
}

TEST_F(LeagueTeamCodesTest, TheLookupAnswersOnlyNameSportAndValidity) {
  const QString code = newCode();
  harness.signOut();
  const QVariantMap info = harness.await(
      harness.functions().httpsCallable("getLeagueTeamInviteInfo").call({{"code", " " + code.toLower()}}));
  // Compares the whole map, so a further field in the answer would fail the test as well.
  EXPECT_EQ(info, (QVariantMap{{"orgName", "Metro"}, {"sport", "soccer"}, {"valid", true}}));

  // 24 * 14 = 336 hours is the code's full lifetime to the moment, which already counts as
  // expired.
  harness.advance(std::chrono::hours(24 * kLeagueTeamInviteDays));
  EXPECT_EQ(call("dee", "getLeagueTeamInviteInfo", {{"code", code}}).value("valid"), false);
  EXPECT_EQ(redeem("dee", code), "deadline-exceeded");
  EXPECT_EQ(orgIdOf("t2"), "<none>");

  // Needs a new code, because the first has expired and would be invalid whatever the league's
  // status. It is made before archiving, as an archived league refuses new codes.
  const QString fresh = newCode();
  seed("organizations/o1",
       {{"name", "Metro"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}, {"status", "archived"}});
  EXPECT_EQ(call("dee", "getLeagueTeamInviteInfo", {{"code", fresh}}).value("valid"), false);
  // The code itself is still good, so this refusal comes from the link step and not from the
  // checks on the invite.
  EXPECT_EQ(redeem("dee", fresh), "failed-precondition");
}

TEST_F(LeagueTeamCodesTest, AdminCodesAndUnknownCodesAreNotFound) {
  // The admin invite is unclaimed and has its index entry, so the search can find it and only its
  // kind rules it out.
  seed("organizations/o1/pendingInvites/adm", {{"code", "ADMNCDE2"},
                                               {"kind", "admin"},
                                               {"createdBy", ada},
                                               {"createdAt", docdb::Timestamp{1000, 0}},
                                               {"claimed", false}});
  seed("orgInviteCodes/ADMNCDE2", {{"orgId", "o1"}, {"inviteId", "adm"}});
  // Wrong codes count against dee, so the number of them in this test has to stay within the
  // throttle's allowance; beyond it the answer would turn into resource-exhausted.
  EXPECT_EQ(callCode("dee", "getLeagueTeamInviteInfo", {{"code", "ADMNCDE2"}}), "not-found");
  EXPECT_EQ(redeem("dee", "ADMNCDE2"), "not-found");
  EXPECT_EQ(callCode("dee", "getLeagueTeamInviteInfo", {{"code", "NOSUCH22"}}), "not-found");
  EXPECT_EQ(callCode("dee", "getLeagueTeamInviteInfo", {{"code", "../o1"}}), "not-found");
  // Blank text is an invalid argument and not a wrong code.
  EXPECT_EQ(callCode("dee", "getLeagueTeamInviteInfo", {{"code", "  "}}), "invalid-argument");
}

TEST_F(LeagueTeamCodesTest, TheLastUseClaimsTheCode) {
  const QString code = newCode();
  // Sets the count to 25 - 1 = 24, so that a single redemption is the last one.
  harness.await(harness.trusted().doc("orgInviteCodes/" + code).update({{"uses", kLeagueTeamInviteUses - 1}}));
  // Read before redeeming, because the last use deletes the entry that holds the id.
  const QString inviteId = stored("orgInviteCodes/" + code)->at("inviteId").toString();
  EXPECT_EQ(redeem("dee", code), "ok");
  EXPECT_TRUE(stored("organizations/o1/pendingInvites/" + inviteId)->at("claimed").toBool());
  EXPECT_FALSE(stored("orgInviteCodes/" + code));
  // A second team not yet in any league, managed by dee, so nothing but the used-up code can stand
  // in its way.
  seed("teams/t4", {{"name", "Owls"}, {"createdBy", dee}, {"createdAt", docdb::Timestamp{1000, 0}}});
  member("t4", dee, "admin");
  EXPECT_EQ(redeem("dee", code, "t4"), "not-found");
}

// On the server signed-out visitors are told apart by connection and
// address: one visitor's wrong codes hold back that visitor only.
TEST_F(LeagueTeamCodesTest, OneVisitorsWrongCodesDoNotBlockAnothersLookup) {
  const QString code = newCode();
  // Tries WRNGCD22, WRNGCD23 and so on until the allowance of this one visitor is spent.
  for (int i = 0; i < teams::InviteThrottle::kMaxMisses; ++i)
    EXPECT_EQ(lookUpSignedOut(QStringLiteral("WRNGCD%1").arg(i + 22), "c1", "192.0.2.1"), "not-found");
  // The right code is refused too, since the throttle is asked before the search.
  EXPECT_EQ(lookUpSignedOut(code, "c1", "192.0.2.1"), "resource-exhausted");
  EXPECT_EQ(lookUpSignedOut(code, "c2", "198.51.100.7"), "ok");
  EXPECT_EQ(lookUpSignedOut(code, "c3", "192.0.2.1"), "ok") << "another connection from that address";
  EXPECT_EQ(callCode("dee", "getLeagueTeamInviteInfo", {{"code", code}}), "ok") << "a signed-in caller";
}

TEST_F(LeagueTeamCodesTest, LinkingNeedsAnAdminOfTheLeagueWhoManagesTheTeam) {
  member("t2", bob, "player");
  EXPECT_EQ(callCode("dee", "linkTeamToOrganization", {{"orgId", "o1"}, {"teamId", "t2"}}), "permission-denied")
      << "the team's coach does not run the league";
  EXPECT_EQ(callCode("bob", "linkTeamToOrganization", {{"orgId", "o1"}, {"teamId", "t2"}}), "permission-denied")
      << "the league's admin plays on the team";
  // Bob now runs both the league and the team, which leaves the team's place in Rival as the only
  // obstacle.
  member("t3", bob, "admin");
  EXPECT_EQ(callCode("bob", "linkTeamToOrganization", {{"orgId", "o1"}, {"teamId", "t3"}}), "failed-precondition")
      << "Comets are in Rival";
  EXPECT_EQ(orgIdOf("t2"), "<none>");

  // Replaces the player role given above, the one change needed for the same call to succeed.
  member("t2", bob, "coach");
  EXPECT_EQ(callCode("bob", "linkTeamToOrganization", {{"orgId", "o1"}, {"teamId", "t2"}}), "ok");
  EXPECT_EQ(orgIdOf("t2"), "o1");
  EXPECT_EQ(metroTeams().size(), 2u);
  EXPECT_EQ(callCode("bob", "linkTeamToOrganization", {{"orgId", "o1"}, {"teamId", "t2"}}), "ok") << "already in";
  // Linking again must not list the team twice.
  EXPECT_EQ(metroTeams().size(), 2u);
}

// No client brings a team in past the callables.
TEST_F(LeagueTeamCodesTest, AHostileClientCannotLinkATeamByWritingIt) {
  // Dee coaches the team and bob, below, runs the league, so even those who may link through a
  // callable cannot write the link themselves.
  EXPECT_EQ(updateCode("dee", "teams/t2", {{"orgId", "o1"}}), "permission-denied");
  EXPECT_EQ(updateCode("bob", "organizations/o1", {{"teamIds", docdb::Array{docdb::Value("t1"), docdb::Value("t2")}}}),
            "permission-denied");
  // A client that could write index entries could point a code at an invite of its choice or set
  // its use count.
  EXPECT_EQ(setCode("dee", "orgInviteCodes/ABCDEFGH", {{"orgId", "o1"}, {"inviteId", "x"}, {"uses", 0}}),
            "permission-denied");
  EXPECT_EQ(
      setCode("bob", "organizations/o1/pendingInvites/x",
              {{"code", "ABCDEFGH"}, {"kind", "team"}, {"createdBy", bob}, {"createdAt", docdb::Timestamp{1, 0}}}),
      "permission-denied");
}

}  // namespace
}  // namespace qv::backend::leagues
