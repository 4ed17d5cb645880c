/*
 * Writes leagues and league invites straight into the document database through the session's
 * trusted access. Both entry points collect their writes in one batch and commit it once, so a
 * failure before the commit leaves no half-made league or invite. Accounts are given by key and
 * turned into uids, addresses and display names here, so they must have been created before. The
 * returned league id or invite code is what the caller needs for its later steps.
 */
#include "backend/seed/league_scenarios.h"

#include "backend/leagues/audit_log.h"
#include "backend/leagues/invite_code_index.h"
#include "backend/seed/seed_session.h"
#include "core/records/record.h"
#include "features/accounts/models/firestore_user.h"
#include "features/accounts/models/seed_accounts.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/org_admin.h"
#include "features/leagues/models/org_pending_invite.h"
#include "features/leagues/models/organization.h"
#include "platform/docdb/database.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::seed {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using namespace qv::leagues;

// How long a league invite stays open, as a team invite does.
constexpr int kInviteLifetimeDays = 14;

// Searches the seed accounts in order. A key that is not among them gives no name, and
// createLeague then puts the key itself into the log as the target's name.
std::optional<QString> displayNameOf(const QString& key) {
  for (const qv::accounts::SeedAccount& account : qv::accounts::seedAccounts()) {
    if (account.key == key) return account.displayName;
  }
  return std::nullopt;
}

docdb::DocumentReference adminDocument(docdb::Database& trusted, const QString& orgId, const QString& uid) {
  return trusted.collection(QString::fromLatin1(kOrganizationsCollection))
      .doc(orgId)
      .collection(QString::fromLatin1(kAdminsCollection))
      .doc(uid);
}

// The admin record, the league on the user's document and the entry of the
// activity log that goes with it.
void addAdmin(SeedSession& session, docdb::WriteBatch& batch, const QString& orgId, const QString& key,
              OrgAdminRole role, const std::optional<QString>& invitedBy, OrgAuditAction action,
              const QString& targetName, const QString& targetId) {
  docdb::Database& trusted = session.trusted();
  const QString uid = session.uidOf(key);
  const OrgAdmin admin{.uid = uid,
                       .displayName = displayNameOf(key),
                       .role = role,
                       .joinedAt = session.now(),
                       .invitedBy = invitedBy ? std::optional(session.uidOf(*invitedBy)) : std::nullopt};
  batch.set(adminDocument(trusted, orgId, uid), core::toData(admin));
  // The merge keeps the rest of the user document, and the union adds this league to those already
  // listed without a duplicate, so an account can belong to several leagues.
  batch.set(trusted.doc(qv::accounts::userPath(uid)),
            {{QStringLiteral("orgIds"), docdb::FieldValue::arrayUnion({orgId})}}, docdb::SetOptions::mergeAll());
  // An owner has no inviter and so is the actor of its own entry, while an added admin's entry
  // names the inviter. For Metro, org-owner is the actor of all three entries.
  const QString actor = invitedBy.value_or(key);
  const backend::leagues::AuditEntryFields entry{.actorUid = session.uidOf(actor),
                                                 .actorName = displayNameOf(actor),
                                                 .action = action,
                                                 .targetName = targetName,
                                                 .targetId = targetId};
  backend::leagues::addAuditEntry(trusted, batch, session.clock(), orgId, entry);
}

}  // namespace

async::Task<QString> createLeague(SeedSession& session, LeaguePlan plan) {
  docdb::Database& trusted = session.trusted();
  const QString owner = session.uidOf(plan.owner);
  // The reference has its id before anything is stored, so the admin records, user documents and
  // log entries of the same batch can already refer to the league.
  const docdb::DocumentReference league = trusted.collection(QString::fromLatin1(kOrganizationsCollection)).doc();
  const Organization organization{.name = plan.name,
                                  .createdBy = owner,
                                  .ownerUid = owner,
                                  .createdAt = session.now(),
                                  .sport = plan.sport,
                                  .colorHex = plan.colorHex};
  docdb::WriteBatch batch = trusted.batch();
  batch.set(league, core::toData(organization));
  addAdmin(session, batch, league.id(), plan.owner, OrgAdminRole::owner, std::nullopt,
           OrgAuditAction::createdOrganization, plan.name, league.id());
  for (const QString& admin : plan.admins) {
    addAdmin(session, batch, league.id(), admin, OrgAdminRole::admin, plan.owner, OrgAuditAction::invitedAdmin,
             displayNameOf(admin).value_or(admin), session.uidOf(admin));
  }
  co_await batch.commit();
  co_return league.id();
}

async::Task<QString> inviteToLeague(SeedSession& session, LeagueInvitePlan plan) {
  docdb::Database& trusted = session.trusted();
  const QString code = co_await backend::leagues::freshOrgInviteCode(trusted);
  // Read once, so that the creation and sending times are equal and the expiry lies 14 days after
  // both: an invite made on the 1st runs out on the 15th.
  const core::DateTime now = session.now();
  const OrgPendingInvite invite{.code = code,
                                .email = session.emailOf(plan.invitee),
                                .kind = plan.kind,
                                .teamId = plan.teamId,
                                .teamName = plan.teamName,
                                .createdBy = session.uidOf(plan.inviter),
                                .createdAt = now,
                                .lastSentAt = now,
                                .expiresAt = now.addDays(kInviteLifetimeDays)};
  docdb::WriteBatch batch = trusted.batch();
  // The invite and its index entry join the same batch, so that a code is not stored without the
  // entry that resolves it.
  backend::leagues::addIndexedInvite(trusted, batch, plan.orgId, invite);
  co_await batch.commit();
  co_return code;
}

}  // namespace qv::backend::seed
