// The invite life cycle end to end: create, look up, redeem, revoke, resend.
#include "backend/core/local_backend.h"
#include "backend/teams/teams_server_fixture.h"
#include "core/backend/backend_app.h"
#include "platform/functions/callable_transport.h"

namespace qv::backend::teams {
namespace {

// Each test starts with team t1, where ada is admin and bob is captain, and with ada signed in. cy
// and dee are not members, so they serve as newcomers.
class InviteCallablesTest : public TeamsServerTest {
 protected:
  InviteCallablesTest() {
    seedTeam("t1", {{ada, "admin"}, {bob, "captain"}});
    harness.signIn("ada");
  }
  // Creates the invite as whoever is signed in at that moment, which is ada unless the test has
  // switched accounts.
  QString invite(QVariantMap data) {
    data.insert("teamId", "t1");
    return call("createInvite", std::move(data)).value("code").toString();
  }
  QString invitePath(const QString& code) { return "teams/t1/pendingInvites/" + code; }
  // Invite mails only: signing up mails the new accounts too.
  QStringList mailsTo(const QString& address) {
    QStringList invites;
    for (const QString& text : mails()) {
      // An empty address is contained in every text, so mailsTo("") returns all invite mails.
      if (text.contains("You're invited") && text.contains(address)) invites << text;
    }
    return invites;
  }
  // Reads through the optional without a check, so the invite has to exist still.
  qint64 useCount(const QString& code) { return stored(invitePath(code))->at("useCount").toInteger(); }
};

TEST_F(InviteCallablesTest, ACodeIsLookedUpSignedOutRedeemedAndCounted) {
  const QString code = invite({{"role", "coach"}});
  ASSERT_EQ(code.size(), 8);
  // No invite mail went to anybody: a code without an address is only returned to its creator.
  EXPECT_TRUE(mailsTo("").isEmpty());
  harness.signOut();
  // Signed out and in lower case, the code still has to be found.
  const QVariantMap info = call("getInviteInfo", {{"code", code.toLower()}});
  // The whole map is compared, so a stray key such as invitedEmail would fail the test for a code
  // that has no address.
  EXPECT_EQ(
      info,
      (QVariantMap{
          {"teamName", "Otters"}, {"accentHex", "#10B981"}, {"role", "coach"}, {"sport", "soccer"}, {"valid", true}}));

  harness.signIn("cy");
  // The name is stored before redeeming, because it is copied into the roster entry at that
  // moment.
  seed("users/" + cy, {{"displayName", "Cy"}});
  const QVariantMap joined = call("redeemInvite", {{"code", code}});
  EXPECT_EQ(joined, (QVariantMap{{"teamId", "t1"}, {"alreadyMember", false}}));
  EXPECT_EQ(field("teams/t1/members/" + cy, "role"), "coach");
  EXPECT_EQ(field("teams/t1/members/" + cy, "invitedBy"), ada);
  EXPECT_EQ(teamIdsOf(cy), docdb::Array{"t1"});
  EXPECT_EQ(useCount(code), 1);
  // They are on the running season's roster at once, under their name.
  const std::optional<docdb::Map> entry = stored("teams/t1/seasons/s1/rosterEntries/" + cy);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->at("uid").toString(), cy);
  EXPECT_EQ(entry->at("active").toBool(), true);
  EXPECT_EQ(entry->at("displayName").toString(), "Cy");

  // A member asking again consumes nothing.
  EXPECT_EQ(call("redeemInvite", {{"code", code}}).value("alreadyMember"), true);
  // useInvite returns before it reaches the count, so it stays at 1.
  EXPECT_EQ(useCount(code), 1);
}

TEST_F(InviteCallablesTest, AnEmailInviteIsMailedWorksOnceAndIsThenInvalid) {
  // The spaces around the address are deliberate: the look-up below expects it without them.
  const QString code = invite({{"role", "player"}, {"email", " dee@example.com "}});
  const QStringList sent = mailsTo("dee@example.com");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_TRUE(sent[0].contains("dee@example.com"));
  EXPECT_TRUE(sent[0].contains("https://app.quorvale.app/join?code=" + code)) << sent[0].toStdString();
  EXPECT_EQ(call("getInviteInfo", {{"code", code}}).value("invitedEmail"), "dee@example.com");

  harness.signIn("cy");
  // cy redeems an invite that was mailed to dee. Redeeming doesn't compare addresses, so this
  // spends the single use.
  call("redeemInvite", {{"code", code}});
  // The first use brings useCount from 0 to 1, which equals maxUses, so the same update sets
  // claimed.
  EXPECT_EQ(stored(invitePath(code))->at("claimed"), docdb::Value(true));
  EXPECT_EQ(call("getInviteInfo", {{"code", code}}).value("valid"), false);
  harness.signIn("dee");
  // The used invite is still stored, so it is found and refused as no longer valid, not as
  // unknown.
  EXPECT_EQ(callCode("redeemInvite", {{"code", code}}), "failed-precondition");
}

TEST_F(InviteCallablesTest, AnExpiredInviteIsInvalid) {
  const QString code = invite({{"role", "player"}});
  // One hour past the fourteen days, 337 hours in all, so the expiry has clearly passed.
  harness.advance(std::chrono::hours(24 * 14 + 1));
  // The look-up describes an expired invite with valid false, while redeeming it below is an
  // error.
  EXPECT_EQ(call("getInviteInfo", {{"code", code}}).value("valid"), false);
  harness.signIn("cy");
  EXPECT_EQ(callCode("redeemInvite", {{"code", code}}), "failed-precondition");
  EXPECT_EQ(stored("teams/t1/members/" + cy), std::nullopt);
}

TEST_F(InviteCallablesTest, ALeaguesInviteCodeNamesNoTeam) {
  // The same collection name under a league. The collection group query does return this document,
  // and findInvite skips it because its grandparent is not in "teams".
  seed("organizations/o1/pendingInvites/LEAGUE23", {{"code", "LEAGUE23"}, {"role", "admin"}});
  EXPECT_EQ(callCode("getInviteInfo", {{"code", "LEAGUE23"}}), "not-found");
  harness.signIn("cy");
  EXPECT_EQ(callCode("redeemInvite", {{"code", "LEAGUE23"}}), "not-found");
  EXPECT_EQ(stored("teams/o1/members/" + cy), std::nullopt);
  // Indexed admin and team codes of a league name no team either.
  for (const char* kind : {"admin", "team"}) {
    // The record names team t1 on purpose, so only its kind stands between the code and a
    // membership there. Both rounds use the same two documents.
    seed("organizations/o1/pendingInvites/i1", {{"code", "LEAGUE24"},
                                                {"kind", kind},
                                                {"teamId", "t1"},
                                                {"createdBy", ada},
                                                {"createdAt", docdb::Timestamp{1000, 0}}});
    // League codes are found through this index, which points from the code to the league and the
    // invite's id.
    seed("orgInviteCodes/LEAGUE24", {{"orgId", "o1"}, {"inviteId", "i1"}});
    EXPECT_EQ(callCode("redeemInvite", {{"code", "LEAGUE24"}}), "not-found") << kind;
  }
  EXPECT_EQ(stored("teams/t1/members/" + cy), std::nullopt);
}

// The captain invite a league's teams import mails is redeemed with "Join
// with a code": the captain takes the team's management, once.
TEST_F(InviteCallablesTest, ALeaguesCaptainCodeJoinsItsTeamAsItsAdmin) {
  // A captain code works only while its team belongs to the league, so t1 is linked to o1 first.
  harness.await(harness.trusted().doc("teams/t1").update({{"orgId", "o1"}}));
  // Seeds both halves of a league code, the invite record and the index entry that leads to it.
  const auto captainInvite = [&](const char* id, const char* code, const char* teamId, docdb::Timestamp expires) {
    seed(QStringLiteral("organizations/o1/pendingInvites/") + id, {{"code", code},
                                                                   {"kind", "captain"},
                                                                   {"email", "cy@example.com"},
                                                                   {"teamId", teamId},
                                                                   {"teamName", "Otters"},
                                                                   {"createdBy", bob},
                                                                   {"createdAt", docdb::Timestamp{1000, 0}},
                                                                   {"expiresAt", expires}});
    seed(QStringLiteral("orgInviteCodes/") + code, {{"orgId", "o1"}, {"inviteId", id}});
  };
  const docdb::Timestamp later{4'000'000'000, 0};
  captainInvite("i1", "CAPTAN22", "t1", later);
  captainInvite("i2", "EXPRED22", "t1", docdb::Timestamp{1, 0});
  captainInvite("i3", "ELSEWHR2", "t9", later);  // a team no longer the league's

  harness.signOut();
  const QVariantMap info = call("getInviteInfo", {{"code", "captan22"}});
  EXPECT_EQ(info.value("teamName"), "Otters");
  // The record's kind is "captain", but the role it offers in the team is admin.
  EXPECT_EQ(info.value("role"), "admin");
  EXPECT_EQ(info.value("valid"), true);
  EXPECT_EQ(info.value("invitedEmail"), "cy@example.com");
  EXPECT_EQ(call("getInviteInfo", {{"code", "EXPRED22"}}).value("valid"), false);

  harness.signIn("cy");
  // Both codes are known but can't be used, so the error is failed-precondition and not not-found.
  // The membership check after them confirms that neither let cy in.
  EXPECT_EQ(callCode("redeemInvite", {{"code", "EXPRED22"}}), "failed-precondition");
  EXPECT_EQ(callCode("redeemInvite", {{"code", "ELSEWHR2"}}), "failed-precondition");
  EXPECT_EQ(stored("teams/t1/members/" + cy), std::nullopt);
  // The reply has the same shape as that of an ordinary team invite, so a client needn't tell them
  // apart.
  EXPECT_EQ(call("redeemInvite", {{"code", "CAPTAN22"}}), (QVariantMap{{"teamId", "t1"}, {"alreadyMember", false}}));
  EXPECT_EQ(field("teams/t1/members/" + cy, "role"), "admin");
  EXPECT_EQ(teamIdsOf(cy), docdb::Array{"t1"});
  // As with a team's own invite, the newcomer is on the running season's roster at once.
  EXPECT_TRUE(stored("teams/t1/seasons/s1/rosterEntries/" + cy));
  EXPECT_EQ(stored("organizations/o1/pendingInvites/i1")->at("claimed").toBool(), true);
  EXPECT_EQ(stored("orgInviteCodes/CAPTAN22"), std::nullopt) << "a claimed code leaves the index";

  harness.signIn("dee");
  // With its index entry gone the code is unknown, whereas a team's own used-up invite answers
  // failed-precondition.
  EXPECT_EQ(callCode("redeemInvite", {{"code", "CAPTAN22"}}), "not-found") << "used once";
}

// A league's team code typed at "Join with a code" is told apart from a
// wrong one, so the app can lead on to the league's join page, where the
// caller picks a team they manage; the code itself joins nobody to a team.
TEST_F(InviteCallablesTest, ALeaguesTeamCodeIsLookedUpForTheLeaguesJoinPage) {
  // The league document is needed here because the look-up answers with its name.
  seed("organizations/o1", {{"name", "Metro"}, {"createdBy", ada}, {"createdAt", docdb::Timestamp{1000, 0}}});
  // The codes seeded below differ from the first in one respect each: expired, already claimed, or
  // of another kind.
  const auto leagueCode = [&](const char* id, const char* code, const char* kind, docdb::Timestamp expires,
                              bool claimed) {
    seed(QStringLiteral("organizations/o1/pendingInvites/") + id, {{"code", code},
                                                                   {"kind", kind},
                                                                   {"createdBy", ada},
                                                                   {"createdAt", docdb::Timestamp{1000, 0}},
                                                                   {"expiresAt", expires},
                                                                   {"claimed", claimed}});
    seed(QStringLiteral("orgInviteCodes/") + code, {{"orgId", "o1"}, {"inviteId", id}});
  };
  const docdb::Timestamp later{4'000'000'000, 0};
  leagueCode("i1", "TEAMCD22", "team", later, false);
  leagueCode("i2", "XPRDTM22", "team", docdb::Timestamp{1, 0}, false);
  leagueCode("i3", "USEDTM22", "team", later, true);
  leagueCode("i4", "ADMNCD22", "admin", later, false);

  harness.signOut();
  // Typed in lower case with spaces around it, so this also covers the normalising of league
  // codes. The whole map is compared: no team name or role may appear.
  EXPECT_EQ(call("getInviteInfo", {{"code", " teamcd22 "}}),
            (QVariantMap{{"leagueTeamCode", true}, {"orgName", "Metro"}, {"valid", true}}));
  // An expired code is still recognised and reported as invalid, while the claimed one below
  // counts as unknown.
  EXPECT_EQ(call("getInviteInfo", {{"code", "XPRDTM22"}}).value("valid"), false) << "expired";
  EXPECT_EQ(callCode("getInviteInfo", {{"code", "USEDTM22"}}), "not-found") << "used up";
  EXPECT_EQ(callCode("getInviteInfo", {{"code", "ADMNCD22"}}), "not-found") << "an admin's code is redeemed elsewhere";
  harness.await(harness.trusted().doc("organizations/o1").update({{"status", "archived"}}));
  // This code was valid a few lines above; only the league's status has changed since.
  EXPECT_EQ(call("getInviteInfo", {{"code", "TEAMCD22"}}).value("valid"), false) << "an archived league";

  harness.signIn("cy");
  // The same code that the look-up recognises is unknown to redeemInvite, which calls requireCode
  // without league team codes.
  EXPECT_EQ(callCode("redeemInvite", {{"code", "TEAMCD22"}}), "not-found");
  EXPECT_EQ(teamIdsOf(cy), docdb::Array{});
  // The failed attempt left the league's invite unclaimed.
  EXPECT_EQ(stored("organizations/o1/pendingInvites/i1")->at("claimed").toBool(), false);
}

TEST_F(InviteCallablesTest, InvitesOfferOnlyTheRolesTheInviterMayGive) {
  harness.signIn("bob");  // captain
  // A captain may offer captain, as the third call shows, but neither of the roles tried first.
  EXPECT_EQ(callCode("createInvite", {{"teamId", "t1"}, {"role", "admin"}}), "permission-denied");
  EXPECT_EQ(callCode("createInvite", {{"teamId", "t1"}, {"role", "coach"}}), "permission-denied");
  EXPECT_EQ(callCode("createInvite", {{"teamId", "t1"}, {"role", "captain"}}), "ok");
  harness.signIn("cy");  // no member
  // cy is refused for not being a member; the role asked for, player, is one that even the captain
  // may give.
  EXPECT_EQ(callCode("createInvite", {{"teamId", "t1"}, {"role", "player"}}), "permission-denied");
  harness.signIn("ada");
  // "owner" is not a team role, so it fails as bad input, although ada is an admin.
  EXPECT_EQ(callCode("createInvite", {{"teamId", "t1"}, {"role", "owner"}}), "invalid-argument");
  EXPECT_EQ(callCode("createInvite", {{"teamId", "t1"}, {"role", "player"}, {"email", "no-at-sign"}}),
            "invalid-argument");
}

TEST_F(InviteCallablesTest, RevokingAndResendingNeedTheRightToOfferTheRole) {
  // One invite that bob, as captain, may not offer and one that he may, so that the same calls can
  // be refused for the first and allowed for the second.
  const QString coachCode = invite({{"role", "coach"}, {"email", "dee@example.com"}});
  const QString playerCode = invite({{"role", "player"}, {"email", "eve@example.com"}});
  harness.signIn("bob");
  EXPECT_EQ(callCode("revokeTeamInvite", {{"teamId", "t1"}, {"code", coachCode}}), "permission-denied");
  EXPECT_EQ(callCode("resendTeamInvite", {{"teamId", "t1"}, {"code", coachCode}}), "permission-denied");

  // Creation stores one moment as both createdAt and lastSentAt. Moving the clock on makes the
  // later comparison of the two meaningful.
  harness.advance(std::chrono::hours(1));
  // Resending to a new address also replaces the stored one, trimmed.
  EXPECT_EQ(callCode("resendTeamInvite", {{"teamId", "t1"}, {"code", playerCode}, {"email", " eve@other.example "}}),
            "ok");
  EXPECT_EQ(field(invitePath(playerCode), "email"), "eve@other.example");
  EXPECT_NE(stored(invitePath(playerCode))->at("lastSentAt"), stored(invitePath(playerCode))->at("createdAt"));
  // The original mail went to the old address, so exactly one is expected here.
  EXPECT_EQ(mailsTo("eve@other.example").size(), 1);

  // Managing an invite normalises the code in the same way as redeeming it does.
  EXPECT_EQ(callCode("revokeTeamInvite", {{"teamId", "t1"}, {"code", playerCode.toLower()}}), "ok");
  EXPECT_EQ(stored(invitePath(playerCode)), std::nullopt);
  EXPECT_EQ(callCode("getInviteInfo", {{"code", playerCode}}), "not-found");
  // Revoking twice is an error, since the first call removed the document.
  EXPECT_EQ(callCode("revokeTeamInvite", {{"teamId", "t1"}, {"code", playerCode}}), "not-found");
}

TEST_F(InviteCallablesTest, GuessingCodesIsHeldBack) {
  const QString code = invite({{"role", "player"}});
  harness.signIn("cy");
  for (int i = 0; i < InviteThrottle::kMaxMisses; ++i) {
    // The first guess is "ZZZZZZZ2". From i = 8 on the number has two digits, as in "ZZZZZZZ10",
    // and the code is one character too long. It is then refused without a search but counts as a
    // miss all the same.
    EXPECT_EQ(callCode("getInviteInfo", {{"code", "ZZZZZZZ" + QString::number(i + 2)}}), "not-found");
  }
  // The misses came from look-ups, yet redeeming is held back as well, because both calls go
  // through the same check. The code itself is right: the throttle is asked before the search.
  EXPECT_EQ(callCode("redeemInvite", {{"code", code}}), "resource-exhausted");
  EXPECT_EQ(callCode("getInviteInfo", {{"code", code}}), "resource-exhausted");
  // Once the window has passed, the same caller can use the same code.
  harness.advance(InviteThrottle::kWindow);
  EXPECT_EQ(callCode("redeemInvite", {{"code", code}}), "ok");
}

// On the server signed-out visitors are told apart by connection and
// address: one visitor's ten wrong guesses lock out no one else's join link.
TEST_F(InviteCallablesTest, OneSignedOutVisitorsGuessesHoldBackThatVisitorOnly) {
  const QString code = invite({{"role", "player"}});
  harness.signOut();
  // Goes straight to the dispatcher, so that each call can state the connection and address it
  // comes from.
  const auto lookup = [&](const QString& text, const QString& connection, const QString& address) {
    return platform::testing::codeOf([&] {
      harness.await(harness.app().backend().callables().dispatch(QStringLiteral("getInviteInfo"), {{"code", text}},
                                                                 std::nullopt,
                                                                 platform::functions::CallOrigin{connection, address}));
    });
  };
  for (int i = 0; i < InviteThrottle::kMaxMisses; ++i)
    EXPECT_EQ(lookup("ZZZZZZZ" + QString::number(i + 2), "c1", "192.0.2.1"), "not-found");
  EXPECT_EQ(lookup(code, "c1", "192.0.2.1"), "resource-exhausted");
  // Another connection from another address is unaffected by the first visitor's misses.
  EXPECT_EQ(lookup(code, "c2", "198.51.100.7"), "ok");
  EXPECT_EQ(lookup(code, "c3", "192.0.2.1"), "ok") << "another connection from that address";
  // An address's allowance is larger, and ends too.
  for (int i = InviteThrottle::kMaxMisses; i < InviteThrottle::kMaxMissesByAddress; ++i)
    EXPECT_EQ(lookup("ZZZZZZZ" + QString::number(i % 8 + 2), QStringLiteral("d%1").arg(i), "192.0.2.1"), "not-found");
  // The loop above starts at kMaxMisses because the misses of c1 already count against the
  // address. Each guess uses a new connection, so no single connection reaches its own limit, and
  // i % 8 + 2 keeps the last digit between 2 and 9: i = 10 sends "ZZZZZZZ4" from "d10". Here even
  // the fresh connection c4 is refused.
  EXPECT_EQ(lookup(code, "c4", "192.0.2.1"), "resource-exhausted");
  // The address's limit holds back that address alone.
  EXPECT_EQ(lookup(code, "c2", "198.51.100.7"), "ok");
}

}  // namespace
}  // namespace qv::backend::teams
