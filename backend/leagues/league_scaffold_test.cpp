// What every league callable stands on: the caller's role, the activity
// log, the refusals and the invite code index.
#include <gtest/gtest.h>

#include "backend/leagues/audit_log.h"
#include "backend/leagues/invite_code_index.h"
#include "backend/leagues/league_roles.h"
#include "backend/leagues/leagues_server_fixture.h"
#include "core/records/record.h"
#include "features/leagues/models/org_audit_entry.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/docdb/write_batch.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::leagues {
namespace {

using qv::leagues::OrgAuditAction;

// Calls the league helpers directly on harness.trusted(), with uids passed as arguments instead of
// a signed-in client. Role lookup comes first, since the admin and owner checks turn a missing
// role into an exception with a code and a message. The audit and invite helpers do not commit
// anything themselves: they add their writes to a batch that the caller commits, so each case
// commits first and then reads back what was stored.
class LeagueScaffoldTest : public LeaguesServerTest {
 protected:
  // Waits for the lookup to finish and keeps only the role out of its result.
  LeagueRole roleOf(const QString& orgId, const QString& uid) {
    return harness.await(callerInLeague(harness.trusted(), orgId, uid)).role;
  }
  // Runs the action and hands back the FunctionsException it throws, so a case can check both code
  // and message. An exception of another type is not caught here and fails the test.
  platform::functions::FunctionsException refusal(const std::function<void()>& action) {
    try {
      action();
    } catch (const platform::functions::FunctionsException& error) {
      return error;
    }
    // FAIL() cannot be used in a function that returns a value, so the failure is recorded and an
    // exception with the code "ok" is returned, which the callers' code checks will not match.
    ADD_FAILURE() << "not refused";
    return platform::functions::FunctionsException(QStringLiteral("ok"), QString());
  }
};

TEST_F(LeagueScaffoldTest, TheCallersRoleIsOwnerAdminOrNone) {
  EXPECT_EQ(roleOf("o1", ada), LeagueRole::owner);
  EXPECT_EQ(roleOf("o1", bob), LeagueRole::admin);
  EXPECT_EQ(roleOf("o1", cy), LeagueRole::none);
  // A uid containing a slash cannot name a single document; the answer is the role none, not an
  // error.
  EXPECT_EQ(roleOf("o1", "../x"), LeagueRole::none);

  // An ownerUid takes over from the creator; a forged admin record counts
  // for nothing.
  seed("organizations/o1",
       {{"name", "Metro"}, {"createdBy", ada}, {"ownerUid", bob}, {"createdAt", docdb::Timestamp{1000, 0}}});
  seed("organizations/o1/admins/" + cy, {{"uid", ada}, {"role", "owner"}, {"joinedAt", docdb::Timestamp{1, 0}}});
  EXPECT_EQ(roleOf("o1", bob), LeagueRole::owner);
  // Having created the league counts for nothing once ownerUid names another user: ada drops to
  // none, not to admin.
  EXPECT_EQ(roleOf("o1", ada), LeagueRole::none);
  EXPECT_EQ(roleOf("o1", cy), LeagueRole::none);
}

TEST_F(LeagueScaffoldTest, RefusalsCarryACodeAndAMessageForTheUser) {
  // The await inside the lambda makes the exception surface while refusal is still running the
  // action.
  const auto admin = [&](const QString& orgId, const QString& uid) {
    harness.await(requireLeagueAdmin(harness.trusted(), orgId, uid));
  };
  const auto owner = [&](const QString& orgId, const QString& uid) {
    harness.await(requireLeagueOwner(harness.trusted(), orgId, uid));
  };
  const platform::functions::FunctionsException notAdmin = refusal([&] { admin("o1", cy); });
  EXPECT_EQ(notAdmin.code(), QStringLiteral("permission-denied"));
  EXPECT_EQ(notAdmin.message(), QStringLiteral("Only league admins can do that."));
  const platform::functions::FunctionsException notOwner = refusal([&] { owner("o1", bob); });
  EXPECT_EQ(notOwner.message(), QStringLiteral("Only the league owner can do that."));
  // An unknown id, an id with a slash and an empty one all get the same answer, so malformed input
  // does not show up as a different kind of error.
  for (const QString missing : {"gone", "a/b", ""}) {
    const platform::functions::FunctionsException error = refusal([&] { admin(missing, ada); });
    EXPECT_EQ(error.code(), QStringLiteral("not-found")) << missing.toStdString();
    EXPECT_EQ(error.message(), QStringLiteral("That league no longer exists."));
  }
  // The document exists but has neither creator nor creation time, and it is reported like a
  // league that is gone.
  seed("organizations/broken", {{"name", "No creator"}});
  EXPECT_EQ(refusal([&] { admin("broken", ada); }).code(), QStringLiteral("not-found"));
  EXPECT_NO_THROW(admin("o1", bob));
  EXPECT_NO_THROW(owner("o1", ada));
}

TEST_F(LeagueScaffoldTest, AuditEntriesLandWithTheActionsWritesAndReadBack) {
  // Moves the clock on so that the time check below compares against a moment set within this
  // case.
  harness.advance(std::chrono::minutes(5));
  docdb::WriteBatch batch = harness.trusted().batch();
  batch.update(harness.trusted().doc("organizations/o1"), {{QStringLiteral("name"), docdb::Value("Metro 2")}});
  // The entry joins the batch that already holds the rename. A batch commits as a whole, so the
  // log cannot show an action whose write failed, nor miss one that succeeded.
  addAuditEntry(harness.trusted(), batch, harness.clock(), "o1",
                AuditEntryFields{.actorUid = ada,
                                 .actorName = QStringLiteral("Ada"),
                                 .action = OrgAuditAction::linkedTeam,
                                 .targetName = QStringLiteral("Hawks"),
                                 .targetId = QStringLiteral("t1")});
  harness.await(batch.commit());

  const docdb::QuerySnapshot log = harness.await(harness.trusted().collection("organizations/o1/auditLog").get());
  ASSERT_EQ(log.docs().size(), 1u);
  const auto entry = core::fromData<qv::leagues::OrgAuditEntry>(log.docs().front().data(), log.docs().front().id());
  EXPECT_EQ(entry.action, OrgAuditAction::linkedTeam);
  EXPECT_EQ(entry.actorUid, ada);
  EXPECT_EQ(entry.targetId, QStringLiteral("t1"));
  // Compared in microseconds, the unit that createdAt exposes, and exact because the fake clock
  // has not moved since the entry was added.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(harness.clock().now().time_since_epoch());
  EXPECT_EQ(entry.createdAt.microsecondsSinceEpoch(), micros.count());
  // Checks the raw stored value as well as the parsed one: the action is kept as the text
  // "linkedTeam", so renaming it would orphan existing entries.
  EXPECT_EQ(log.docs().front().data().at(QStringLiteral("action")), docdb::Value("linkedTeam"));

  docdb::WriteBatch unknown = harness.trusted().batch();
  // An unknown action is refused with a logic_error while the batch is being filled, before
  // anything could be committed.
  EXPECT_THROW(addAuditEntry(harness.trusted(), unknown, harness.clock(), "o1",
                             AuditEntryFields{.actorUid = ada, .action = OrgAuditAction::unknown}),
               std::logic_error);
}

TEST_F(LeagueScaffoldTest, AnInviteIsFoundByItsCodeUntilClaimedOrDropped) {
  const QString code = harness.await(freshOrgInviteCode(harness.trusted()));
  ASSERT_TRUE(normalisedOrgInviteCode(code));
  const qv::leagues::OrgPendingInvite invite{
      .code = code,
      .kind = qv::leagues::OrgInviteKind::team,
      .createdBy = ada,
      .createdAt = core::DateTime::fromMicrosecondsSinceEpoch(1'000'000),
  };
  docdb::WriteBatch batch = harness.trusted().batch();
  // The reference is returned at once, but the document behind it exists only after the commit
  // below.
  const docdb::DocumentReference stored = addIndexedInvite(harness.trusted(), batch, "o1", invite);
  harness.await(batch.commit());

  // The code is looked up in lower case with blanks around it, as a user might type it, and still
  // has to lead to the same invite.
  const std::optional<FoundOrgInvite> found =
      harness.await(findOrgInvite(harness.trusted(), "  " + code.toLower() + " "));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->orgId, QStringLiteral("o1"));
  EXPECT_EQ(found->invite.path(), stored.path());
  EXPECT_EQ(found->record.kind, qv::leagues::OrgInviteKind::team);

  // Text that is empty, too short or contains slashes must give an empty result; it must not throw
  // or be used as a document path.
  for (const QString typed : {"", "ABC", "ABCDEFG/", "../../xx", "IIIIIIII"}) {
    EXPECT_FALSE(harness.await(findOrgInvite(harness.trusted(), typed))) << typed.toStdString();
  }

  // Marking the invite claimed is enough to hide it, even though its code has not been dropped.
  harness.await(stored.update({{QStringLiteral("claimed"), docdb::Value(true)}}));
  EXPECT_FALSE(harness.await(findOrgInvite(harness.trusted(), code)));
  // Taking the claim back makes the invite open again, so the last lookup can fail only because
  // the code was dropped.
  harness.await(stored.update({{QStringLiteral("claimed"), docdb::Value(false)}}));
  docdb::WriteBatch drop = harness.trusted().batch();
  dropInviteCode(harness.trusted(), drop, code);
  harness.await(drop.commit());
  EXPECT_FALSE(harness.await(findOrgInvite(harness.trusted(), code)));
}

}  // namespace
}  // namespace qv::backend::leagues
