// The invite life cycle end to end: create, look up, redeem, revoke, resend.
#include "backend/core/local_backend.h"
#include "backend/teams/teams_server_fixture.h"
#include "core/backend/backend_app.h"
#include "platform/functions/callable_transport.h"

namespace qv::backend::teams {
namespace {

class InviteCallablesTest : public TeamsServerTest {
 protected:
  InviteCallablesTest() {
    seedTeam("t1", {{ada, "admin"}, {bob, "captain"}});
    harness.signIn("ada");
  }
  QString invite(QVariantMap data) {
    data.insert("teamId", "t1");
    return call("createInvite", std::move(data)).value("code").toString();
  }
  QString invitePath(const QString& code) { return "teams/t1/pendingInvites/" + code; }
  // Invite mails only: signing up mails the new accounts too.
  QStringList mailsTo(const QString& address) {
    QStringList invites;
    for (const QString& text : mails()) {
      if (text.contains("You're invited") && text.contains(address)) invites << text;
    }
    return invites;
  }
  qint64 useCount(const QString& code) { return stored(invitePath(code))->at("useCount").toInteger(); }
};

TEST_F(InviteCallablesTest, ACodeIsLookedUpSignedOutRedeemedAndCounted) {
  const QString code = invite({{"role", "coach"}});
  ASSERT_EQ(code.size(), 8);
  EXPECT_TRUE(mailsTo("").isEmpty());
  harness.signOut();
  const QVariantMap info = call("getInviteInfo", {{"code", code.toLower()}});
  EXPECT_EQ(
      info,
      (QVariantMap{
          {"teamName", "Otters"}, {"accentHex", "#10B981"}, {"role", "coach"}, {"sport", "soccer"}, {"valid", true}}));

  harness.signIn("cy");
  const QVariantMap joined = call("redeemInvite", {{"code", code}});
  EXPECT_EQ(joined, (QVariantMap{{"teamId", "t1"}, {"alreadyMember", false}}));
  EXPECT_EQ(field("teams/t1/members/" + cy, "role"), "coach");
  EXPECT_EQ(field("teams/t1/members/" + cy, "invitedBy"), ada);
  EXPECT_EQ(teamIdsOf(cy), docdb::Array{"t1"});
  EXPECT_EQ(useCount(code), 1);

  // A member asking again consumes nothing.
  EXPECT_EQ(call("redeemInvite", {{"code", code}}).value("alreadyMember"), true);
  EXPECT_EQ(useCount(code), 1);
}

TEST_F(InviteCallablesTest, AnEmailInviteIsMailedWorksOnceAndIsThenInvalid) {
  const QString code = invite({{"role", "player"}, {"email", " dee@example.com "}});
  const QStringList sent = mailsTo("dee@example.com");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_TRUE(sent[0].contains("dee@example.com"));
  EXPECT_TRUE(sent[0].contains("https://app.quorvale.app/join?code=" + code)) << sent[0].toStdString();
  EXPECT_EQ(call("getInviteInfo", {{"code", code}}).value("invitedEmail"), "dee@example.com");

  harness.signIn("cy");
  call("redeemInvite", {{"code", code}});
  EXPECT_EQ(stored(invitePath(code))->at("claimed"), docdb::Value(true));
  EXPECT_EQ(call("getInviteInfo", {{"code", code}}).value("valid"), false);
  harness.signIn("dee");
  EXPECT_EQ(callCode("redeemInvite", {{"code", code}}), "failed-precondition");
}

TEST_F(InviteCallablesTest, AnExpiredInviteIsInvalid) {
  const QString code = invite({{"role", "player"}});
  harness.advance(std::chrono::hours(24 * 14 + 1));
  EXPECT_EQ(call("getInviteInfo", {{"code", code}}).value("valid"), false);
  harness.signIn("cy");
  EXPECT_EQ(callCode("redeemInvite", {{"code", code}}), "failed-precondition");
  EXPECT_EQ(stored("teams/t1/members/" + cy), std::nullopt);
}

TEST_F(InviteCallablesTest, ALeaguesInviteCodeNamesNoTeam) {
  seed("organizations/o1/pendingInvites/LEAGUE23", {{"code", "LEAGUE23"}, {"role", "admin"}});
  EXPECT_EQ(callCode("getInviteInfo", {{"code", "LEAGUE23"}}), "not-found");
  harness.signIn("cy");
  EXPECT_EQ(callCode("redeemInvite", {{"code", "LEAGUE23"}}), "not-found");
  EXPECT_EQ(stored("teams/o1/members/" + cy), std::nullopt);
}

TEST_F(InviteCallablesTest, InvitesOfferOnlyTheRolesTheInviterMayGive) {
  harness.signIn("bob");  // captain
  EXPECT_EQ(callCode("createInvite", {{"teamId", "t1"}, {"role", "admin"}}), "permission-denied");
  EXPECT_EQ(callCode("createInvite", {{"teamId", "t1"}, {"role", "coach"}}), "permission-denied");
  EXPECT_EQ(callCode("createInvite", {{"teamId", "t1"}, {"role", "captain"}}), "ok");
  harness.signIn("cy");  // no member
  EXPECT_EQ(callCode("createInvite", {{"teamId", "t1"}, {"role", "player"}}), "permission-denied");
  harness.signIn("ada");
  EXPECT_EQ(callCode("createInvite", {{"teamId", "t1"}, {"role", "owner"}}), "invalid-argument");
  EXPECT_EQ(callCode("createInvite", {{"teamId", "t1"}, {"role", "player"}, {"email", "no-at-sign"}}),
            "invalid-argument");
}

TEST_F(InviteCallablesTest, RevokingAndResendingNeedTheRightToOfferTheRole) {
  const QString coachCode = invite({{"role", "coach"}, {"email", "dee@example.com"}});
  const QString playerCode = invite({{"role", "player"}, {"email", "eve@example.com"}});
  harness.signIn("bob");
  EXPECT_EQ(callCode("revokeTeamInvite", {{"teamId", "t1"}, {"code", coachCode}}), "permission-denied");
  EXPECT_EQ(callCode("resendTeamInvite", {{"teamId", "t1"}, {"code", coachCode}}), "permission-denied");

  harness.advance(std::chrono::hours(1));
  EXPECT_EQ(callCode("resendTeamInvite", {{"teamId", "t1"}, {"code", playerCode}, {"email", " eve@other.example "}}),
            "ok");
  EXPECT_EQ(field(invitePath(playerCode), "email"), "eve@other.example");
  EXPECT_NE(stored(invitePath(playerCode))->at("lastSentAt"), stored(invitePath(playerCode))->at("createdAt"));
  EXPECT_EQ(mailsTo("eve@other.example").size(), 1);

  EXPECT_EQ(callCode("revokeTeamInvite", {{"teamId", "t1"}, {"code", playerCode.toLower()}}), "ok");
  EXPECT_EQ(stored(invitePath(playerCode)), std::nullopt);
  EXPECT_EQ(callCode("getInviteInfo", {{"code", playerCode}}), "not-found");
  EXPECT_EQ(callCode("revokeTeamInvite", {{"teamId", "t1"}, {"code", playerCode}}), "not-found");
}

TEST_F(InviteCallablesTest, GuessingCodesIsHeldBack) {
  const QString code = invite({{"role", "player"}});
  harness.signIn("cy");
  for (int i = 0; i < InviteThrottle::kMaxMisses; ++i) {
    EXPECT_EQ(callCode("getInviteInfo", {{"code", "ZZZZZZZ" + QString::number(i + 2)}}), "not-found");
  }
  EXPECT_EQ(callCode("redeemInvite", {{"code", code}}), "resource-exhausted");
  EXPECT_EQ(callCode("getInviteInfo", {{"code", code}}), "resource-exhausted");
  harness.advance(InviteThrottle::kWindow);
  EXPECT_EQ(callCode("redeemInvite", {{"code", code}}), "ok");
}

// On the server signed-out visitors are told apart by connection and
// address: one visitor's ten wrong guesses lock out no one else's join link.
TEST_F(InviteCallablesTest, OneSignedOutVisitorsGuessesHoldBackThatVisitorOnly) {
  const QString code = invite({{"role", "player"}});
  harness.signOut();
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
  EXPECT_EQ(lookup(code, "c2", "198.51.100.7"), "ok");
  EXPECT_EQ(lookup(code, "c3", "192.0.2.1"), "ok") << "another connection from that address";
  // An address's allowance is larger, and ends too.
  for (int i = InviteThrottle::kMaxMisses; i < InviteThrottle::kMaxMissesByAddress; ++i)
    EXPECT_EQ(lookup("ZZZZZZZ" + QString::number(i % 8 + 2), QStringLiteral("d%1").arg(i), "192.0.2.1"), "not-found");
  EXPECT_EQ(lookup(code, "c4", "192.0.2.1"), "resource-exhausted");
  EXPECT_EQ(lookup(code, "c2", "198.51.100.7"), "ok");
}

}  // namespace
}  // namespace qv::backend::teams
