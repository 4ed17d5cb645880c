/*
 * Serves the three requests that change who runs a league: inviting an admin, removing one and
 * handing over ownership. Each handler checks the sign-in and the request's fields, then the
 * caller's standing in the league, and only then gathers what it needs and writes. The changes go
 * out together with their audit entry, in a write batch for inviting and removing and in a
 * transaction for the transfer. A refusal is thrown, so it ends the handler before the writes
 * below it.
 */
#include "backend/leagues/admin_callables.h"

#include <optional>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/core/send_limits.h"
#include "backend/leagues/audit_log.h"
#include "backend/leagues/invite_code_index.h"
#include "backend/leagues/league_errors.h"
#include "backend/leagues/league_roles.h"
#include "backend/leagues/org_admin_reads.h"
#include "backend/leagues/org_invite_mail.h"
#include "backend/mail/outbox.h"
#include "backend/teams/member_names.h"
#include "backend/teams/request_values.h"
#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/leagues/models/league_paths.h"
#include "platform/async/clock.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/transaction.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::OrgAdmin;
using qv::leagues::OrgAdminRole;
using qv::leagues::OrgAuditAction;

docdb::DocumentReference adminsLeagueDocument(docdb::Database& trusted, const QString& orgId) {
  return trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection)).doc(orgId);
}

// Being noreturn, it lets requireOtherAdmin dereference the optional right after its check.
[[noreturn]] void failNotAnAdmin() {
  failLeague(QStringLiteral("not-found"), QStringLiteral("That person isn't an admin of this league."));
}

// The admin record of `uid`, refused unless it names a plain admin.
OrgAdmin requireOtherAdmin(const docdb::DocumentSnapshot& snapshot, const CallerInLeague& league) {
  const std::optional<OrgAdmin> admin = readAdmin(snapshot);
  if (!admin) failNotAnAdmin();
  // Ownership is looked for in two places, the league document and the admin record, and either
  // one is enough to refuse. A record that still says "admin" therefore does not expose the person
  // the league names as its owner.
  if (qv::leagues::leagueRoleOf(league.organization, nullptr, admin->uid) == LeagueRole::owner ||
      admin->role == OrgAdminRole::owner) {
    failLeague(QStringLiteral("failed-precondition"), QStringLiteral("The owner can't be removed from the league."));
  }
  return *admin;
}

}  // namespace

// The order matters: permission, then the mail limit, then the code, then the stored invite, and
// the mail last.
async::Task<QVariantMap> inviteOrgAdmin(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  const QString email = teams::checkedEmail(requireString(request.data, QStringLiteral("email")));
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireActiveLeagueAdmin(trusted, orgId, caller.uid);
  const CallerInLeague found = co_await checking;
  // Asked after the permission check and before a code is made, so a refused invitation leaves no
  // invite, index entry or audit entry behind. The limit is told the sender, the league and the
  // address, the league under an "org:" prefix.
  send_limits::requireInvitationMail(services.limits, caller.uid, QStringLiteral("org:") + orgId, email);

  async::Task<QString> coding = freshOrgInviteCode(trusted);
  const QString code = co_await coding;
  async::Task<std::optional<QString>> naming = teams::storedDisplayName(trusted, caller.uid);
  const std::optional<QString> inviter = co_await naming;
  const core::DateTime now = timeNow(services.clock);
  // One reading of the clock fills all three times, so a new invite has createdAt equal to
  // lastSentAt and expires exactly kOrgAdminInviteDays after both.
  const qv::leagues::OrgPendingInvite invite{.code = code,
                                             .email = email,
                                             .kind = qv::leagues::OrgInviteKind::admin,
                                             .createdBy = caller.uid,
                                             .createdAt = now,
                                             .lastSentAt = now,
                                             .expiresAt = now.addDays(kOrgAdminInviteDays)};
  // The invite, its code's index entry and the audit entry share one batch: without the index
  // entry the mailed code could not be looked up.
  docdb::WriteBatch batch = trusted.batch();
  addIndexedInvite(trusted, batch, orgId, invite);
  addAuditEntry(
      trusted, batch, services.clock, orgId,
      {.actorUid = caller.uid, .actorName = inviter, .action = OrgAuditAction::invitedAdmin, .targetName = email});
  co_await batch.commit();
  // Mailed only after the commit, so a failed write cannot leave someone holding a code that was
  // not stored. An inviter without a stored name appears as "A league admin".
  services.outbox.send(
      orgAdminInviteMail(email, code, found.organization.name, inviter.value_or(QStringLiteral("A league admin"))));
  co_return QVariantMap{{QStringLiteral("code"), code}};
}

// Removal touches two documents, the admin record and the removed person's list of leagues, and
// both change in the same batch as the audit entry.
async::Task<QVariantMap> removeOrgAdmin(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  const QString uid = requireDocumentId(request.data, QStringLiteral("uid"));
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireLeagueOwner(trusted, orgId, caller.uid);
  const CallerInLeague found = co_await checking;
  // The status is checked here separately, after the owner check, so a caller who isn't the owner
  // gets that refusal first, even for an archived league.
  if (found.organization.status != qv::leagues::OrgStatus::active) failLeagueArchived();

  const docdb::DocumentReference adminRef = adminDocument(trusted, orgId, uid);
  const docdb::DocumentSnapshot adminSnapshot = co_await adminRef.get();
  // The returned record is kept because its displayName goes into the audit entry, while the
  // record itself is deleted below.
  const OrgAdmin admin = requireOtherAdmin(adminSnapshot, found);
  const docdb::DocumentReference userRef = userDocument(trusted, uid);
  const docdb::DocumentSnapshot user = co_await userRef.get();
  async::Task<std::optional<QString>> naming = teams::storedDisplayName(trusted, caller.uid);
  const std::optional<QString> actorName = co_await naming;

  docdb::WriteBatch batch = trusted.batch();
  batch.deleteDocument(adminRef);
  // A person without a user document can still be removed; there is then no orgIds list to clean
  // up.
  if (user.exists()) batch.update(userRef, {{QStringLiteral("orgIds"), docdb::FieldValue::arrayRemove({orgId})}});
  addAuditEntry(trusted, batch, services.clock, orgId,
                {.actorUid = caller.uid,
                 .actorName = actorName,
                 .action = OrgAuditAction::removedAdmin,
                 .targetName = admin.displayName,
                 .targetId = uid});
  co_await batch.commit();
  co_return QVariantMap{};
}

// The checks before the transaction give early refusals and fetch the actor's name; the decision
// that counts is made inside it.
async::Task<QVariantMap> transferOrgOwnership(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  const QString uid = requireDocumentId(request.data, QStringLiteral("uid"));
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireLeagueOwner(trusted, orgId, caller.uid);
  const CallerInLeague checked = co_await checking;
  if (checked.organization.status != qv::leagues::OrgStatus::active) failLeagueArchived();
  // Without this the caller would go on to requireOtherAdmin, which refuses an owner with a
  // sentence about removal.
  if (uid == caller.uid) {
    failLeague(QStringLiteral("failed-precondition"), QStringLiteral("You already own this league."));
  }
  async::Task<std::optional<QString>> naming = teams::storedDisplayName(trusted, caller.uid);
  const std::optional<QString> actorName = co_await naming;
  const core::DateTime now = timeNow(services.clock);
  async::Clock& clock = services.clock;
  const QString callerUid = caller.uid;

  // Everything is read again inside the transaction: the owner checked
  // above may have changed since, and the writes land together or not at all.
  std::function<async::Task<bool>(docdb::Transaction&)> body =
      [&trusted, &clock, orgId, uid, callerUid, actorName, now](docdb::Transaction& transaction) -> async::Task<bool> {
    // Three documents take part: the league, the target's admin record and the caller's. All are
    // read before the first write.
    const docdb::DocumentReference leagueRef = adminsLeagueDocument(trusted, orgId);
    const docdb::DocumentReference targetRef = adminDocument(trusted, orgId, uid);
    const docdb::DocumentReference ownerRef = adminDocument(trusted, orgId, callerUid);
    const docdb::DocumentSnapshot leagueSnapshot = co_await transaction.get(leagueRef);
    const docdb::DocumentSnapshot targetSnapshot = co_await transaction.get(targetRef);
    const docdb::DocumentSnapshot ownerSnapshot = co_await transaction.get(ownerRef);
    CallerInLeague league{.organization = core::fromData<qv::leagues::Organization>(leagueSnapshot.data(), orgId)};
    // Two transfers started by the same owner can both pass the outer check; the one that then
    // reads a league already handed over is refused here.
    if (qv::leagues::leagueRoleOf(league.organization, nullptr, callerUid) != LeagueRole::owner) failNotLeagueOwner();
    const OrgAdmin target = requireOtherAdmin(targetSnapshot, league);

    transaction.update(leagueRef, {{QStringLiteral("ownerUid"), uid}});
    // An update is enough for the target, whose record requireOtherAdmin has just found, and it
    // leaves the record's other fields alone.
    transaction.update(targetRef, {{QStringLiteral("role"), QStringLiteral("owner")}});
    const std::optional<OrgAdmin> formerOwner = readAdmin(ownerSnapshot);
    // An owner without a readable admin record gets a new one with the current time as joinedAt,
    // so that they stay on as an admin. An existing record keeps its name and joinedAt, and only
    // the role changes.
    OrgAdmin demoted = formerOwner.value_or(OrgAdmin{.uid = callerUid, .displayName = actorName, .joinedAt = now});
    demoted.role = OrgAdminRole::admin;
    transaction.set(ownerRef, core::toData(demoted));
    addAuditEntry(trusted, transaction, clock, orgId,
                  {.actorUid = callerUid,
                   .actorName = actorName,
                   .action = OrgAuditAction::transferredOwnership,
                   .targetName = target.displayName,
                   .targetId = uid});
    co_return true;
  };
  // A refusal thrown in the body surfaces at the co_await below, so the empty answer is reached
  // only when the transfer went through.
  async::Task<bool> moving = trusted.runTransaction(std::move(body));
  co_await moving;
  co_return QVariantMap{};
}

}  // namespace qv::backend::leagues
