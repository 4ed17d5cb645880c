/*
 * Lets a person join a league with an admin code, and lets league admins withdraw an unclaimed
 * invite or mail it again. Redeeming finds the invite by its code, then reads it again inside a
 * transaction, because it may have changed since the search. Withdrawing and mailing start from
 * the ids in the request and go through requireManagedInvite. An invite and its code entry are
 * kept in step: claiming or withdrawing the invite removes the code in the same commit.
 */
#include "backend/leagues/org_invite_callables.h"

#include <exception>
#include <optional>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/core/send_limits.h"
#include "backend/leagues/invite_code_index.h"
#include "backend/leagues/league_errors.h"
#include "backend/leagues/league_roles.h"
#include "backend/leagues/org_admin_reads.h"
#include "backend/leagues/org_invite_mail.h"
#include "backend/mail/outbox.h"
#include "backend/teams/invite_throttle.h"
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
using qv::leagues::OrgInviteKind;
using qv::leagues::OrgPendingInvite;

struct ManagedInvite {
  CallerInLeague league;
  docdb::DocumentReference ref;
  OrgPendingInvite invite;
};

// One unclaimed invite of {orgId, inviteId}, for an admin of the league.
async::Task<ManagedInvite> requireManagedInvite(docdb::Database& trusted, QString uid, QVariantMap data) {
  const QString orgId = requireDocumentId(data, QStringLiteral("orgId"));
  const QString inviteId = requireDocumentId(data, QStringLiteral("inviteId"));
  // The role is settled before the invite is read, so someone who is no admin is refused without
  // learning whether the invite exists.
  async::Task<CallerInLeague> checking = requireActiveLeagueAdmin(trusted, orgId, uid);
  CallerInLeague league = co_await checking;
  const docdb::DocumentReference ref = trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection))
                                           .doc(orgId)
                                           .collection(QString::fromLatin1(qv::leagues::kOrgPendingInvitesCollection))
                                           .doc(inviteId);
  const docdb::DocumentSnapshot snapshot = co_await ref.get();
  const std::optional<OrgPendingInvite> invite = readPendingInvite(snapshot);
  // A missing invite and a claimed one get the same answer. Expiry is not tested, so an expired
  // invite can still be withdrawn.
  if (!invite || invite->claimed) {
    failLeague(QStringLiteral("not-found"), QStringLiteral("That invite has already been used or withdrawn."));
  }
  co_return ManagedInvite{std::move(league), ref, *invite};
}

}  // namespace

async::Task<QVariantMap> redeemOrgInvite(BackendServices& services, teams::InviteThrottle& throttle,
                                         CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString typed = requireString(request.data, QStringLiteral("code"));
  // Asked before the search, so a caller the throttle refuses does not get another code tried.
  throttle.check(request);
  docdb::Database& trusted = services.database;
  async::Task<std::optional<FoundOrgInvite>> finding = findOrgInvite(trusted, typed);
  const std::optional<FoundOrgInvite> found = co_await finding;
  if (!found) {
    throttle.recordMiss(request);
    failUnknownInviteCode();
  }
  // Refused before the transaction, so the team's code stays unclaimed, and no miss is recorded
  // for a code that exists.
  if (found->record.kind != OrgInviteKind::admin) {
    failLeague(QStringLiteral("failed-precondition"),
               QStringLiteral("That code brings a team into a league - use it from your team instead."));
  }
  async::Task<std::optional<QString>> naming = teams::storedDisplayName(trusted, caller.uid);
  const std::optional<QString> name = co_await naming;
  // Taken once outside the body, so the expiry test and joinedAt share one time however often the
  // body runs.
  const core::DateTime now = timeNow(services.clock);
  const QString orgId = found->orgId;
  const QString uid = caller.uid;
  const docdb::DocumentReference inviteRef = found->invite;

  // The claim and the new admin land together; a second redemption of the
  // same code finds it claimed.
  std::function<async::Task<bool>(docdb::Transaction&)> body =
      [&trusted, orgId, uid, name, now, inviteRef](docdb::Transaction& transaction) -> async::Task<bool> {
    const docdb::DocumentReference leagueRef =
        trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection)).doc(orgId);
    const docdb::DocumentReference adminRef = adminDocument(trusted, orgId, uid);
    const docdb::DocumentReference userRef = userDocument(trusted, uid);
    // The three reads come first and the refusals follow, ahead of the first write, so a refused
    // redemption changes nothing.
    const docdb::DocumentSnapshot inviteSnapshot = co_await transaction.get(inviteRef);
    const docdb::DocumentSnapshot leagueSnapshot = co_await transaction.get(leagueRef);
    const docdb::DocumentSnapshot adminSnapshot = co_await transaction.get(adminRef);
    const std::optional<OrgPendingInvite> invite = readPendingInvite(inviteSnapshot);
    if (!invite || invite->claimed) failUnknownInviteCode();
    // The moment of expiry already counts as expired: an invite with expiresAt 12:00:00 is refused
    // at 12:00:00 sharp. An invite without expiresAt does not run out.
    if (invite->expiresAt && *invite->expiresAt <= now) {
      failLeague(QStringLiteral("deadline-exceeded"), QStringLiteral("That invite has expired - ask for a new one."));
    }
    if (!leagueSnapshot.exists()) failLeagueNotFound();
    const qv::leagues::Organization league = core::fromData<qv::leagues::Organization>(leagueSnapshot.data(), orgId);
    if (league.status != qv::leagues::OrgStatus::active) failLeagueArchived();

    transaction.update(inviteRef, {{QStringLiteral("claimed"), true}, {QStringLiteral("claimedBy"), uid}});
    // Someone who already has a readable admin record, or a role from the league document itself,
    // keeps it. Without this test an owner who redeems a code would have the owner record
    // overwritten with the admin role. The invite is claimed either way.
    if (!readAdmin(adminSnapshot) && qv::leagues::leagueRoleOf(league, nullptr, uid) == LeagueRole::none) {
      const qv::leagues::OrgAdmin admin{.uid = uid,
                                        .displayName = name,
                                        .role = qv::leagues::OrgAdminRole::admin,
                                        .joinedAt = now,
                                        .invitedBy = invite->createdBy};
      transaction.set(adminRef, core::toData(admin));
    }
    // Merging keeps the user's other fields, and arrayUnion adds the id without repeating it: [o1]
    // stays [o1], [o2] becomes [o2, o1]. It also runs for someone who was an admin before, which
    // restores a missing entry.
    transaction.set(userRef, {{QStringLiteral("orgIds"), docdb::FieldValue::arrayUnion({orgId})}},
                    docdb::SetOptions::mergeAll());
    // The claimed invite itself stays, with claimedBy telling who used it.
    transaction.deleteDocument(trusted.collection(QString::fromLatin1(kOrgInviteCodesCollection)).doc(invite->code));
    co_return true;
  };
  async::Task<bool> joining = trusted.runTransaction(std::move(body));
  co_await joining;
  co_return QVariantMap{{QStringLiteral("orgId"), orgId}};
}

async::Task<QVariantMap> revokeOrgInvite(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  docdb::Database& trusted = services.database;
  async::Task<ManagedInvite> finding = requireManagedInvite(trusted, caller.uid, request.data);
  const ManagedInvite found = co_await finding;
  docdb::WriteBatch batch = trusted.batch();
  batch.deleteDocument(found.ref);
  dropInviteCode(trusted, batch, found.invite.code);
  co_await batch.commit();
  co_return QVariantMap{};
}

async::Task<QVariantMap> resendOrgInvite(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  docdb::Database& trusted = services.database;
  const std::optional<QString> typed = teams::optionalString(request.data, QStringLiteral("email"));
  // A new address is checked before any read; without one this stays empty and the stored address
  // is used further down.
  const std::optional<QString> newEmail = typed ? std::optional(teams::checkedEmail(*typed)) : std::nullopt;
  async::Task<ManagedInvite> finding = requireManagedInvite(trusted, caller.uid, request.data);
  const ManagedInvite found = co_await finding;
  if (found.invite.kind == OrgInviteKind::team) {
    failLeague(QStringLiteral("failed-precondition"), QStringLiteral("League codes are shared by link, not emailed."));
  }
  // The address given wins over the stored one. An invite made as a bare code has no stored
  // address, but can be mailed once the request brings one, which the update below then stores.
  const std::optional<QString> email = newEmail ? newEmail : found.invite.email;
  if (!email) {
    failLeague(QStringLiteral("failed-precondition"),
               QStringLiteral("This invite is a shareable code; there is no email to resend."));
  }
  // Runs before the update and the mail, so a refused sending leaves the stored address as it was.
  // The orgId is read from the request again because ManagedInvite does not carry it on its own.
  send_limits::requireInvitationMail(services.limits, caller.uid,
                                     QStringLiteral("org:") + requireDocumentId(request.data, QStringLiteral("orgId")),
                                     *email);
  docdb::FieldUpdates sent{{QStringLiteral("email"), *email},
                           {QStringLiteral("lastSentAt"), docdb::FieldValue::serverTimestamp()}};
  // Stored before sending: if the update fails, no mail goes out.
  co_await found.ref.update(std::move(sent));
  async::Task<std::optional<QString>> naming = teams::storedDisplayName(trusted, caller.uid);
  const std::optional<QString> inviter = co_await naming;
  const QString inviterName = inviter.value_or(QStringLiteral("A league admin"));
  const QString& league = found.league.organization.name;
  services.outbox.send(found.invite.kind == OrgInviteKind::captain
                           ? orgCaptainInviteMail(*email, found.invite.code, league,
                                                  found.invite.teamName.value_or(QStringLiteral("a team")), inviterName)
                           : orgAdminInviteMail(*email, found.invite.code, league, inviterName));
  co_return QVariantMap{};
}

}  // namespace qv::backend::leagues
