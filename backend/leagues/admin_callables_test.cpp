// League admins: inviting, removing and handing the league over, and
// redeeming, revoking and resending the league's invites.
#include "backend/leagues/admin_callables.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "backend/core/local_backend.h"
#include "backend/core/send_limits.h"
#include "backend/leagues/leagues_server_fixture.h"
#include "backend/mail/outbox.h"
#include "backend/teams/invite_throttle.h"
#include "core/backend/backend_app.h"
#include "platform/functions/functions.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::leagues {
namespace {

// Sets up league o1 with ada as owner and bob as a plain admin, while cy has no admin record here
// and plays the outsider. The helpers drive the real callables by name and then read back what
// they left: stored documents, audit entries and mail files.
class LeagueAdminsTest : public LeaguesServerTest {
 protected:
  LeagueAdminsTest() {
    // Ada's record has no displayName, unlike bob's, so the tests also run with an owner whose
    // admin record lacks that optional field.
    seed("organizations/o1/admins/" + ada, {{"uid", ada}, {"role", "owner"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
    seed("organizations/o1/admins/" + bob,
         {{"uid", bob}, {"displayName", "Bob"}, {"role", "admin"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
    seed("users/" + bob, {{"displayName", "Bob"}, {"orgIds", docdb::Array{docdb::Value("o1")}}});
    seed("users/" + ada, {{"displayName", "Ada"}, {"orgIds", docdb::Array{docdb::Value("o1")}}});
  }
  // Signs in as the named person before calling, so that person stays signed in afterwards. A
  // refusal comes out as a FunctionsException, which the limits test catches to read its message.
  QVariantMap call(const QString& name, const QString& callable, QVariantMap data) {
    harness.signIn(name);
    return harness.await(harness.functions().httpsCallable(callable).call(std::move(data)));
  }
  QString invite(const QString& name, const QString& email) {
    return call(name, "inviteOrgAdmin", {{"orgId", "o1"}, {"email", email}}).value("code").toString();
  }
  // Gives only the action names, so comparing with a one-item list proves both which action was
  // logged and that nothing else was.
  QStringList auditActions() {
    const docdb::QuerySnapshot log = harness.await(harness.trusted().collection("organizations/o1/auditLog").get());
    QStringList actions;
    for (const docdb::DocumentSnapshot& entry : log.docs()) actions << entry.data().at("action").toString();
    return actions;
  }
  // Reads the outbox folder itself. QDir::Time puts the newest file first and Reversed turns that
  // round, so front() is the oldest mail and back() the latest.
  QStringList mails() {
    const QDir outbox(harness.app().backend().services().outbox.folder());
    QStringList texts;
    for (const QString& file : outbox.entryList({"*.eml"}, QDir::Files, QDir::Time | QDir::Reversed)) {
      QFile mail(outbox.filePath(file));
      if (mail.open(QIODevice::ReadOnly)) texts << QString::fromUtf8(mail.readAll());
    }
    return texts;
  }
  // Works only while the code is indexed: redeeming or revoking removes the entry and leaves
  // nothing to dereference. Tests that need the id later fetch it before that.
  QString inviteIdOf(const QString& code) { return stored("orgInviteCodes/" + code)->at("inviteId").toString(); }
};

// Follows one invite through its whole life: sent by a plain admin, stored, mailed, redeemed and
// then refused to a second person.
TEST_F(LeagueAdminsTest, AnInvitedPersonRedeemsTheMailedCodeOnceAndBecomesAnAdmin) {
  // The spaces around the address are deliberate: the pending invite must hold it trimmed.
  const QString code = invite("bob", "  dee@example.com ");
  ASSERT_FALSE(code.isEmpty());
  const QString invitePath = "organizations/o1/pendingInvites/" + inviteIdOf(code);
  const docdb::Map pending = *stored(invitePath);
  EXPECT_EQ(pending.at("kind").toString(), QStringLiteral("admin"));
  EXPECT_EQ(pending.at("email").toString(), QStringLiteral("dee@example.com"));
  ASSERT_EQ(mails().size(), 1);
  EXPECT_TRUE(mails().front().contains(code));
  EXPECT_EQ(auditActions(), QStringList{"invitedAdmin"});

  const QString dee = harness.signIn(QStringLiteral("dee"));
  // The code is sent in lower case with a space on each side, as someone might type it from the
  // mail, and must still be found.
  EXPECT_EQ(call("dee", "redeemOrgInvite", {{"code", " " + code.toLower() + " "}}).value("orgId").toString(), "o1");
  const docdb::Map admin = *stored("organizations/o1/admins/" + dee);
  EXPECT_EQ(admin.at("uid").toString(), dee);
  EXPECT_EQ(admin.at("role").toString(), QStringLiteral("admin"));
  EXPECT_EQ(stored("users/" + dee)->at("orgIds").toArray(), docdb::Array{docdb::Value("o1")});
  // The invite stays on record, marked as claimed, while its index entry goes. That is why the
  // second attempt, by cy, gets not-found and not a message about a used code.
  EXPECT_TRUE(stored(invitePath)->at("claimed").toBool());
  EXPECT_FALSE(stored("orgInviteCodes/" + code));
  EXPECT_EQ(callCode("cy", "redeemOrgInvite", {{"code", code}}), QStringLiteral("not-found")) << "claimed";
  EXPECT_FALSE(stored("organizations/o1/admins/" + cy));
}

// Seeds the invites directly, since inviteOrgAdmin makes only admin invites that expire in the
// future. Each needs both its document and its index entry to be reachable by code.
TEST_F(LeagueAdminsTest, RedeemingRefusesExpiredTeamAndUnknownCodes) {
  seed("organizations/o1/pendingInvites/old", {{"code", "EXPDCDE2"},
                                               {"kind", "admin"},
                                               {"createdBy", ada},
                                               {"createdAt", docdb::Timestamp{1000, 0}},
                                               {"expiresAt", docdb::Timestamp{2000, 0}},
                                               {"claimed", false}});
  seed("orgInviteCodes/EXPDCDE2", {{"orgId", "o1"}, {"inviteId", "old"}});
  // This one has no expiresAt, so its refusal comes from its kind and not from its age.
  seed("organizations/o1/pendingInvites/tm", {{"code", "TEAMCDE3"},
                                              {"kind", "team"},
                                              {"createdBy", ada},
                                              {"createdAt", docdb::Timestamp{1000, 0}},
                                              {"claimed", false}});
  seed("orgInviteCodes/TEAMCDE3", {{"orgId", "o1"}, {"inviteId", "tm"}});
  EXPECT_EQ(callCode("cy", "redeemOrgInvite", {{"code", "EXPDCDE2"}}), QStringLiteral("deadline-exceeded"));
  EXPECT_EQ(callCode("cy", "redeemOrgInvite", {{"code", "TEAMCDE3"}}), QStringLiteral("failed-precondition"));
  EXPECT_EQ(callCode("cy", "redeemOrgInvite", {{"code", "NOSUCH22"}}), QStringLiteral("not-found"));
  // A code with path characters must be answered like an unknown one, and not lead to another
  // document.
  EXPECT_EQ(callCode("cy", "redeemOrgInvite", {{"code", "../o1"}}), QStringLiteral("not-found"));
  // None of the four refusals may have made cy an admin along the way.
  EXPECT_FALSE(stored("organizations/o1/admins/" + cy));
}

// Cy uses up the allowed misses, and then even the right code is refused. Dee, who has not
// guessed, redeems that same code, which shows that the throttle counts per person and that the
// refused attempt did not use up the invite.
TEST_F(LeagueAdminsTest, GuessingCodesHoldsTheGuesserBackAndNoOneElse) {
  const QString code = invite("bob", "dee@example.com");
  // Each guess is different: i = 0 gives GUESS000 and i = 7 gives GUESS007. Up to the limit the
  // answer is still a plain not-found.
  for (int i = 0; i < teams::InviteThrottle::kMaxMisses; ++i)
    EXPECT_EQ(callCode("cy", "redeemOrgInvite", {{"code", QStringLiteral("GUESS%1").arg(i, 3, 10, QChar('0'))}}),
              QStringLiteral("not-found"));
  EXPECT_EQ(callCode("cy", "redeemOrgInvite", {{"code", code}}), QStringLiteral("resource-exhausted"))
      << "even a real code, while held back";
  harness.signIn(QStringLiteral("dee"));
  EXPECT_EQ(callCode("dee", "redeemOrgInvite", {{"code", code}}), QStringLiteral("ok"));
}

TEST_F(LeagueAdminsTest, OnlyTheOwnerRemovesAnAdminAndNeverTheOwner) {
  // The four refusals tell the cases apart: a plain admin or an outsider calling is
  // permission-denied, the owner as target is failed-precondition, and a target without an admin
  // record is not-found.
  EXPECT_EQ(callCode("bob", "removeOrgAdmin", {{"orgId", "o1"}, {"uid", ada}}), QStringLiteral("permission-denied"));
  EXPECT_EQ(callCode("cy", "removeOrgAdmin", {{"orgId", "o1"}, {"uid", bob}}), QStringLiteral("permission-denied"));
  EXPECT_EQ(callCode("ada", "removeOrgAdmin", {{"orgId", "o1"}, {"uid", ada}}), QStringLiteral("failed-precondition"));
  EXPECT_EQ(callCode("ada", "removeOrgAdmin", {{"orgId", "o1"}, {"uid", cy}}), QStringLiteral("not-found"));
  EXPECT_TRUE(stored("organizations/o1/admins/" + bob));

  EXPECT_EQ(callCode("ada", "removeOrgAdmin", {{"orgId", "o1"}, {"uid", bob}}), QStringLiteral("ok"));
  EXPECT_FALSE(stored("organizations/o1/admins/" + bob));
  // Removal must also clear the league from bob's own list. o1 was the only league seeded there,
  // so the list ends up empty.
  EXPECT_TRUE(stored("users/" + bob)->at("orgIds").toArray().empty());
  // The four refused attempts before it must have logged nothing, so the one successful removal is
  // the only entry.
  EXPECT_EQ(auditActions(), QStringList{"removedAdmin"});
}

TEST_F(LeagueAdminsTest, TransferSwapsTheRolesAndTheOwnerTogether) {
  // Bob is an admin already but cannot promote himself; only the owner may start a transfer.
  EXPECT_EQ(callCode("bob", "transferOrgOwnership", {{"orgId", "o1"}, {"uid", bob}}),
            QStringLiteral("permission-denied"));
  EXPECT_EQ(callCode("ada", "transferOrgOwnership", {{"orgId", "o1"}, {"uid", bob}}), QStringLiteral("ok"));
  EXPECT_EQ(stored("organizations/o1")->at("ownerUid").toString(), bob);
  EXPECT_EQ(stored("organizations/o1/admins/" + bob)->at("role").toString(), QStringLiteral("owner"));
  EXPECT_EQ(stored("organizations/o1/admins/" + ada)->at("role").toString(), QStringLiteral("admin"));
  // The former owner's record is written back whole and not just patched, so this checks that its
  // uid survived.
  EXPECT_EQ(stored("organizations/o1/admins/" + ada)->at("uid").toString(), ada);
  EXPECT_EQ(auditActions(), QStringList{"transferredOwnership"});
  // Uses the new roles and not just the stored fields: ada had the right to remove admins before
  // the transfer and has lost it.
  EXPECT_EQ(callCode("ada", "removeOrgAdmin", {{"orgId", "o1"}, {"uid", bob}}), QStringLiteral("permission-denied"))
      << "the former owner is an admin now";
}

TEST_F(LeagueAdminsTest, ATransferThatFailsMidwayLeavesTheOldOwnerInPlace) {
  // A record filed under bob's id but naming someone else names nobody:
  // the transfer stops after its checks and writes nothing.
  seed("organizations/o1/admins/" + bob, {{"uid", cy}, {"role", "admin"}, {"joinedAt", docdb::Timestamp{1000, 0}}});
  // The mismatched record is noticed inside the transaction, when the target is read and before
  // the first update.
  EXPECT_EQ(callCode("ada", "transferOrgOwnership", {{"orgId", "o1"}, {"uid", bob}}), QStringLiteral("not-found"));
  // Handing over the league writes ownerUid first, so its absence shows that not even that first
  // write was kept.
  EXPECT_FALSE(stored("organizations/o1")->contains("ownerUid"));
  EXPECT_EQ(stored("organizations/o1/admins/" + ada)->at("role").toString(), QStringLiteral("owner"));
  EXPECT_EQ(stored("organizations/o1/admins/" + bob)->at("role").toString(), QStringLiteral("admin"));
  EXPECT_TRUE(auditActions().isEmpty());
}

// Covers inviting, resending and revoking, first refused to an outsider and then allowed to an
// admin. Bob resends and revokes an invite that ada made, so being an admin is enough and being
// its creator is not required.
TEST_F(LeagueAdminsTest, InvitesAreManagedByTheLeaguesAdminsOnly) {
  EXPECT_EQ(callCode("cy", "inviteOrgAdmin", {{"orgId", "o1"}, {"email", "x@example.com"}}),
            QStringLiteral("permission-denied"));
  EXPECT_EQ(callCode("bob", "inviteOrgAdmin", {{"orgId", "o1"}, {"email", "not-an-email"}}),
            QStringLiteral("invalid-argument"));
  const QString code = invite("ada", "dee@example.com");
  const QString inviteId = inviteIdOf(code);
  EXPECT_EQ(callCode("cy", "resendOrgInvite", {{"orgId", "o1"}, {"inviteId", inviteId}}),
            QStringLiteral("permission-denied"));
  EXPECT_EQ(callCode("cy", "revokeOrgInvite", {{"orgId", "o1"}, {"inviteId", inviteId}}),
            QStringLiteral("permission-denied"));

  // Resending may name a new address. The invite keeps its id and takes over the address, and the
  // second mail goes there.
  EXPECT_EQ(callCode("bob", "resendOrgInvite", {{"orgId", "o1"}, {"inviteId", inviteId}, {"email", "eve@example.com"}}),
            QStringLiteral("ok"));
  EXPECT_EQ(stored("organizations/o1/pendingInvites/" + inviteId)->at("email").toString(), "eve@example.com");
  EXPECT_EQ(mails().size(), 2);
  EXPECT_TRUE(mails().back().contains("eve@example.com"));

  EXPECT_EQ(callCode("bob", "revokeOrgInvite", {{"orgId", "o1"}, {"inviteId", inviteId}}), QStringLiteral("ok"));
  EXPECT_FALSE(stored("organizations/o1/pendingInvites/" + inviteId));
  // The code must go along with the invite, otherwise the index would point to a document that no
  // longer exists.
  EXPECT_FALSE(stored("orgInviteCodes/" + code));
  EXPECT_EQ(callCode("cy", "redeemOrgInvite", {{"code", code}}), QStringLiteral("not-found"));
}

// Invitation mails are limited per address, per sender and per league, each
// refusal a sentence; a stranger's own league sends no flood either.
TEST_F(LeagueAdminsTest, InvitationMailsAreLimitedPerAddressSenderAndLeague) {
  const QVariantMap toDee{{"orgId", "o1"}, {"email", "dee@example.com"}};
  for (int i = 0; i < send_limits::kInvitesPerAddressPerHour; ++i)
    EXPECT_EQ(callCode("bob", "inviteOrgAdmin", toDee), "ok");
  // Ada has sent nothing yet, so only a count kept per address across senders can refuse her here.
  EXPECT_EQ(callCode("ada", "inviteOrgAdmin", toDee), "resource-exhausted") << "one address, whoever sends";
  try {
    call("ada", "inviteOrgAdmin", toDee);
    ADD_FAILURE() << "not refused";
  } catch (const platform::functions::FunctionsException& refused) {
    EXPECT_EQ(refused.message(), "Too many invitations have gone out for now. Try again later.");
  }
  // A different address still goes through within the same hour, so what was refused was dee's
  // address and not ada. The id is kept for the resend at the end.
  const QString inviteId = inviteIdOf(invite("ada", "eve@example.com"));
  // 61 minutes carry the clock just past the hourly window, which frees dee's address again.
  harness.advance(std::chrono::minutes(61));
  EXPECT_EQ(callCode("ada", "inviteOrgAdmin", toDee), "ok") << "the hour went by";

  // Five have gone out by now: three to dee in the first hour, one to eve and one more to dee.
  // This start value relies on kInvitesPerAddressPerHour being 3 and must change with it.
  int sent = 5;
  for (; sent < send_limits::kInvitesPerGroupPerDay; ++sent) {
    const QString to = QStringLiteral("p%1@example.com").arg(sent);
    // A fresh address each time keeps the address limit out of play, and taking turns (odd numbers
    // ada, even numbers bob) spreads the sender counts, so the league's limit is the one reached.
    ASSERT_EQ(callCode(sent % 2 ? "ada" : "bob", "inviteOrgAdmin", {{"orgId", "o1"}, {"email", to}}), "ok") << sent;
  }
  EXPECT_EQ(callCode("bob", "inviteOrgAdmin", {{"orgId", "o1"}, {"email", "one-more@example.com"}}),
            "resource-exhausted")
      << "a league's day";
  EXPECT_EQ(callCode("ada", "resendOrgInvite", {{"orgId", "o1"}, {"inviteId", inviteId}}), "resource-exhausted")
      << "resending counts too";
  // Refused invitations and the refused resend must have mailed nothing, so the number of files
  // equals the league's daily limit exactly.
  EXPECT_EQ(mails().size(), send_limits::kInvitesPerGroupPerDay);
}

}  // namespace
}  // namespace qv::backend::leagues
