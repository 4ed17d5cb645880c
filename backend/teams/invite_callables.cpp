/*
 * Creates, looks up, redeems, revokes and resends team invites. A typed code is normalised,
 * checked against the caller's throttle and then searched for, first among team invites and then
 * among a league's codes, which are handed on to the captain-invite functions. Redeeming reads the
 * invite again inside a transaction, so that the membership, the user's team list, the roster
 * entry and the use count change together. Creating and managing an invite both depend on which
 * roles the caller may offer. The invite document's id is its code, which lets a member who
 * manages it reach it without a search.
 */
#include "backend/teams/invite_callables.h"

#include <functional>
#include <optional>
#include <stdexcept>

#include "backend/core/caller_checks.h"
#include "backend/core/invite_codes.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/core/send_limits.h"
#include "backend/mail/outbox.h"
#include "backend/teams/captain_invites.h"
#include "backend/teams/invite_mail.h"
#include "backend/teams/invite_throttle.h"
#include "backend/teams/member_names.h"
#include "backend/teams/request_values.h"
#include "backend/teams/roster_entry_writes.h"
#include "backend/teams/team_documents.h"
#include "backend/teams/team_reads.h"
#include "backend/teams/team_role_checks.h"
#include "core/records/record.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_paths.h"
#include "features/teams/models/team_pending_invite.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/transaction.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::teams {

namespace {

namespace docdb = platform::docdb;
using platform::functions::FunctionsException;
using namespace qv::teams;

constexpr int kEmailInviteUses = 1;
// createInvite picks between the two limits by whether an address was given.
constexpr int kCodeInviteUses = 50;
constexpr int kInviteDays = 14;

// The invite as it stood when found, with the reference needed to read it again. By the time it is
// used it may have changed, so redeemInvite passes on only the reference and the team id.
struct FoundInvite {
  docdb::DocumentReference ref;
  QString teamId;
  TeamPendingInvite invite;
};

// Malformed codes, codes without a match and unreadable records end in this same error. Being
// noreturn, it lets callers dereference their optional straight after the check.
[[noreturn]] void unknownCode() {
  throw FunctionsException(QStringLiteral("not-found"), QStringLiteral("That invite code doesn't exist."));
}

// Codes are stored in capitals; a code of other characters names nothing.
std::optional<QString> normalisedCode(const QString& text) {
  // " teamcd22 " becomes "TEAMCD22" here, before the length is measured, so spaces around a pasted
  // code don't matter.
  const QString code = text.trimmed().toUpper();
  if (code.size() != kInviteCodeLength) return std::nullopt;
  for (const QChar c : code) {
    // toLatin1 turns a character outside Latin-1 into 0, so the second test looks at the original
    // value and keeps out whatever lies beyond ASCII.
    if (!QByteArray(kInviteCodeAlphabet).contains(c.toLatin1()) || c.unicode() > 0x7f) return std::nullopt;
  }
  return code;
}

// A missing document and one whose data doesn't fit the model both give nullopt, so callers handle
// a damaged record as if there were none. Only logic errors are caught; other exceptions pass
// through to the caller.
std::optional<TeamPendingInvite> readInvite(const docdb::DocumentSnapshot& snapshot) {
  if (!snapshot.exists()) return std::nullopt;
  try {
    return core::fromData<TeamPendingInvite>(snapshot.data());
  } catch (const std::logic_error&) {
    return std::nullopt;
  }
}

// The code is taken by value so that the coroutine's frame owns it while the query is awaited.
platform::async::Task<std::optional<FoundInvite>> findInvite(docdb::Database& trusted, QString code) {
  // Leagues keep pending invites under the same collection name: only a
  // team's invite counts, so a league code never resolves to a team.
  const docdb::Query query = trusted.collectionGroup(QString::fromLatin1(kPendingInvitesCollection))
                                 .where(QStringLiteral("code"), docdb::FilterOp::Equal, code);
  const docdb::QuerySnapshot found = co_await query.get();
  for (const docdb::DocumentSnapshot& snapshot : found.docs()) {
    // For teams/t1/pendingInvites/CODE the first parent is the collection, the second is the
    // document teams/t1, and that document's parent is the collection "teams". For
    // organizations/o1/pendingInvites/i1 the last step gives "organizations", and the match is
    // skipped.
    const std::optional<docdb::DocumentReference> team = snapshot.reference().parent().parent();
    if (!team || team->parent().path() != QLatin1String(kTeamsCollection)) continue;
    const std::optional<TeamPendingInvite> invite = readInvite(snapshot);
    // An unreadable team invite ends the search; later matches aren't tried.
    if (!invite) co_return std::nullopt;
    co_return FoundInvite{snapshot.reference(), team->id(), *invite};
  }
  co_return std::nullopt;
}

// What a code as typed names: a team's invite, else a league's captain
// invite, else (for a look-up only: a league team code is redeemed on the
// league's join page, for a team the caller picks) a league team code; a
// code naming none counts as a miss against the caller.
struct FoundCode {
  // At most one of the three is set, since requireCode goes on to the next kind only when the
  // earlier ones found nothing.
  std::optional<FoundInvite> team;
  std::optional<CaptainInvite> captain;
  std::optional<CaptainInvite> leagueTeam;
};

platform::async::Task<FoundCode> requireCode(docdb::Database& trusted, InviteThrottle& throttle, CallableRequest caller,
                                             QString text, bool leagueTeamCodes) {
  // The check comes before the search, so a caller who is held back is refused even with a correct
  // code.
  throttle.check(caller);
  const std::optional<QString> code = normalisedCode(text);
  FoundCode found;
  if (code) {
    std::optional<FoundInvite> match = co_await findInvite(trusted, *code);
    found.team = std::move(match);
    if (!found.team) {
      platform::async::Task<std::optional<CaptainInvite>> finding = findCaptainInvite(trusted, *code);
      found.captain = co_await finding;
    }
    if (!found.team && !found.captain && leagueTeamCodes) {
      platform::async::Task<std::optional<CaptainInvite>> finding = findLeagueTeamCode(trusted, *code);
      found.leagueTeam = co_await finding;
    }
  }
  if (!found.team && !found.captain && !found.leagueTeam) {
    // The miss has to be recorded before unknownCode throws. Codes of the wrong length or
    // characters count too, and so does a league team code when leagueTeamCodes is false, as it is
    // for redeemInvite.
    throttle.recordMiss(caller);
    unknownCode();
  }
  co_return FoundCode(found);
}

// Missing limits don't restrict: without expiresAt the invite doesn't expire, without maxUses it
// has no cap, and a missing useCount counts as 0. An invite expires at the very moment of
// expiresAt, not after it. With maxUses 50, a useCount of 49 is still valid and 50 is not.
bool isValid(const TeamPendingInvite& invite, core::DateTime now) {
  if (invite.claimed) return false;
  if (invite.expiresAt && *invite.expiresAt <= now) return false;
  return !invite.maxUses || invite.useCount.value_or(0) < *invite.maxUses;
}

// Used both for the role asked for in a new invite and for the role stored in an existing one, so
// a member can't revoke or resend an invite that they couldn't have offered.
void requireOfferable(TeamRole caller, TeamRole offered) {
  if (offerableRoles(caller).contains(offered)) return;
  throw FunctionsException(QStringLiteral("permission-denied"),
                           QStringLiteral("Your role can't invite someone as %1.").arg(core::enumName(offered)));
}

// Draws codes until findInvite knows of no team invite with the same one. The search spans the
// teams, not just the caller's, because somebody redeeming a code doesn't say which team it
// belongs to.
platform::async::Task<QString> freshCode(docdb::Database& trusted) {
  for (;;) {
    const QString code = generateInviteCode();
    const std::optional<FoundInvite> taken = co_await findInvite(trusted, code);
    if (!taken) co_return code;
  }
}

// Reads the team's name and the inviter's name when the mail is sent, so a resent mail carries the
// current ones. An inviter without a stored name appears as "A team manager".
platform::async::Task<> mailInvite(BackendServices& services, QString to, QString code, QString teamId,
                                   QString inviterUid, TeamRole role) {
  const Team team = co_await requireTeam(services.database, teamId);
  const std::optional<QString> inviter = co_await storedDisplayName(services.database, inviterUid);
  services.outbox.send(inviteMail(to, code, team.name, inviter.value_or(QStringLiteral("A team manager")), role));
}

// The invite of {teamId, code} for a member who may offer its role.
platform::async::Task<FoundInvite> requireManagedInvite(docdb::Database& trusted, QString uid,
                                                        const QVariantMap& data) {
  const QString teamId = requireDocumentId(data, QStringLiteral("teamId"));
  const std::optional<QString> code = normalisedCode(requireString(data, QStringLiteral("code")));
  // Membership is settled before the code is judged, so a caller outside the team gets the
  // membership error even when the code is malformed.
  const TeamMember caller = co_await requireTeamMember(trusted, teamId, uid);
  if (!code) unknownCode();
  // createInvite stores the invite under its code, so a direct read is enough, and it can only
  // find invites of this team.
  const docdb::DocumentReference ref = invitesCollection(trusted, teamId).doc(*code);
  const docdb::DocumentSnapshot snapshot = co_await ref.get();
  const std::optional<TeamPendingInvite> invite = readInvite(snapshot);
  if (!invite) unknownCode();
  // The role comes from the stored invite, not from the request.
  requireOfferable(caller.role, invite->role);
  co_return FoundInvite{ref, teamId, *invite};
}

// Runs inside redeemInvite's transaction. Returns true when the caller was a member already and
// false when they have just joined. The member arrives without a role or inviter, which are filled
// in from the invite.
platform::async::Task<bool> useInvite(docdb::Database& trusted, docdb::Transaction& transaction,
                                      docdb::DocumentReference inviteRef, QString teamId, TeamMember member,
                                      core::DateTime now) {
  const docdb::DocumentReference memberRef = memberDocument(trusted, teamId, member.uid);
  const docdb::DocumentReference teamRef = teamDocument(trusted, teamId);
  // Read again here because the invite may have been used up or revoked since requireCode found
  // it.
  const docdb::DocumentSnapshot inviteSnapshot = co_await transaction.get(inviteRef);
  const docdb::DocumentSnapshot memberSnapshot = co_await transaction.get(memberRef);
  const docdb::DocumentSnapshot teamSnapshot = co_await transaction.get(teamRef);
  // This comes before the validity check, so a member gets an answer and not an error even from an
  // expired or used-up invite, and nothing is written.
  if (memberSnapshot.exists()) co_return true;
  const std::optional<TeamPendingInvite> invite = readInvite(inviteSnapshot);
  if (!invite || !isValid(*invite, now)) {
    throw FunctionsException(QStringLiteral("failed-precondition"),
                             QStringLiteral("That invite is no longer valid. Ask your manager for a new code."));
  }
  const int uses = invite->useCount.value_or(0) + 1;
  member.role = invite->role;
  member.invitedBy = invite->createdBy;
  transaction.set(memberRef, core::toData(member));
  // The merge keeps the user's other fields, and the union adds the team's id without repeating
  // one already in the list.
  transaction.set(userDocument(trusted, member.uid),
                  {{QStringLiteral("teamIds"), docdb::FieldValue::arrayUnion({teamId})}},
                  docdb::SetOptions::mergeAll());
  if (teamSnapshot.exists()) {
    const Team team = core::fromData<Team>(teamSnapshot.data(), teamId);
    // A team without a running season gets the new member but no roster entry.
    if (const std::optional<QString> seasonId = runningSeasonId(team)) {
      transaction.set(rosterEntryDocument(trusted, teamId, *seasonId, member.uid),
                      joinedRosterEntry(member.uid, member.displayName, invite->jerseyNumber, invite->position),
                      docdb::SetOptions::mergeAll());
    }
  }
  docdb::FieldUpdates used{{QStringLiteral("useCount"), uses}};
  // An e-mail invite goes from 0 to 1 use, reaches its maximum of 1 and is claimed at once. A
  // shared code is claimed with its fiftieth use, from 49 to 50.
  if (invite->maxUses && uses >= *invite->maxUses) used.emplace_back(QStringLiteral("claimed"), true);
  transaction.update(inviteRef, std::move(used));
  co_return false;
}

}  // namespace

// Doesn't require a signed-in caller, unlike the other four calls. An expired or used-up team
// invite isn't an error here: it is described as usual with valid set to false.
platform::async::Task<QVariantMap> getInviteInfo(BackendServices& services, InviteThrottle& throttle,
                                                 CallableRequest request) {
  const QString code = requireString(request.data, QStringLiteral("code"));
  // The final true admits league team codes, which may be looked up here but not redeemed.
  platform::async::Task<FoundCode> finding = requireCode(services.database, throttle, request, code, true);
  const FoundCode found = co_await finding;
  if (found.leagueTeam) {
    platform::async::Task<QVariantMap> answering =
        leagueTeamCodeInfo(services.database, *found.leagueTeam, nowOf(services.clock));
    co_return co_await answering;
  }
  if (found.captain) {
    platform::async::Task<QVariantMap> answering =
        captainInviteInfo(services.database, *found.captain, nowOf(services.clock));
    co_return co_await answering;
  }
  // requireCode throws unless one of the three kinds was found, so after the two branches above
  // this optional holds a value.
  const FoundInvite& invite = *found.team;
  const Team team = co_await requireTeam(services.database, invite.teamId);
  QVariantMap info{
      {QStringLiteral("teamName"), team.name},
      // The colour the team wears everywhere else, so the join confirmation
      // shows the same avatar the member will see once in.
      {QStringLiteral("accentHex"), team.jersey.accentHex},
      {QStringLiteral("role"), core::enumName(invite.invite.role)},
      {QStringLiteral("sport"), core::enumName(team.sport)},
      {QStringLiteral("valid"), isValid(invite.invite, nowOf(services.clock))},
  };
  // The key is left out for a shared code, not sent empty.
  if (invite.invite.email) info.insert(QStringLiteral("invitedEmail"), *invite.invite.email);
  co_return info;
}

// The checks on input, membership, role and mail limit all come before the first write, so a
// refused request leaves no invite behind.
platform::async::Task<QVariantMap> createInvite(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  const TeamRole role = requireEnum<TeamRole>(request.data, QStringLiteral("role"));
  const std::optional<QString> emailText = optionalString(request.data, QStringLiteral("email"));
  const std::optional<QString> email = emailText ? std::optional(checkedEmail(*emailText)) : std::nullopt;
  docdb::Database& trusted = services.database;
  const TeamMember inviter = co_await requireTeamMember(trusted, teamId, caller.uid);
  requireOfferable(inviter.role, role);
  if (email) send_limits::requireInvitationMail(services.limits, caller.uid, QStringLiteral("team:") + teamId, *email);

  const QString code = co_await freshCode(trusted);
  const core::DateTime now = nowOf(services.clock);
  // An e-mail invite gets the same moment as createdAt and lastSentAt; a shared code has no
  // lastSentAt.
  const TeamPendingInvite invite{
      .code = code,
      .email = email,
      .role = role,
      .createdBy = caller.uid,
      .createdAt = now,
      .lastSentAt = email ? std::optional(now) : std::nullopt,
      .expiresAt = now.addDays(kInviteDays),
      .maxUses = email ? kEmailInviteUses : kCodeInviteUses,
      .useCount = 0,
  };
  const docdb::DocumentReference inviteRef = invitesCollection(trusted, teamId).doc(code);
  docdb::Map inviteData = core::toData(invite);
  // Stored before the mail goes out, so that the code in the mail already leads to an invite.
  co_await inviteRef.set(std::move(inviteData));
  if (email) co_await mailInvite(services, *email, code, teamId, caller.uid, role);
  co_return QVariantMap{{QStringLiteral("code"), code}};
}

// The sign-in check comes first, so a signed-out attempt ends before the throttle and the search.
platform::async::Task<QVariantMap> redeemInvite(BackendServices& services, InviteThrottle& throttle,
                                                CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString code = requireString(request.data, QStringLiteral("code"));
  docdb::Database& trusted = services.database;
  platform::async::Task<FoundCode> finding = requireCode(trusted, throttle, request, code, false);
  const FoundCode found = co_await finding;
  const std::optional<QString> displayName = co_await storedDisplayName(trusted, caller.uid);
  // One reading of the clock serves both the validity check and joinedAt.
  const core::DateTime now = nowOf(services.clock);
  if (found.captain) {
    platform::async::Task<QVariantMap> claiming =
        redeemCaptainInvite(trusted, *found.captain, caller.uid, displayName, now);
    co_return co_await claiming;
  }
  const TeamMember member{.uid = caller.uid, .displayName = displayName, .joinedAt = now};
  const QString teamId = found.team->teamId;
  const docdb::DocumentReference inviteRef = found.team->ref;
  // The lambda is not itself a coroutine: it returns useInvite's task. useInvite takes its values
  // by copy into its own frame, so they don't depend on the lambda's captures while it is
  // suspended. The database is captured by reference because it belongs to the services.
  std::function<platform::async::Task<bool>(docdb::Transaction&)> join = [=,
                                                                          &trusted](docdb::Transaction& transaction) {
    return useInvite(trusted, transaction, inviteRef, teamId, member, now);
  };
  const bool alreadyMember = co_await trusted.runTransaction<bool>(std::move(join));
  co_return QVariantMap{{QStringLiteral("teamId"), teamId}, {QStringLiteral("alreadyMember"), alreadyMember}};
}

platform::async::Task<QVariantMap> revokeTeamInvite(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const FoundInvite found = co_await requireManagedInvite(services.database, caller.uid, request.data);
  // The document is removed, not marked as claimed, so the code is afterwards answered as unknown
  // and not as used up.
  co_await found.ref.deleteDocument();
  co_return QVariantMap{};
}

// Sends the same code again, if wanted to another address. Only the address and the time of
// sending are updated; the role, the expiry and the use count stay as they were.
platform::async::Task<QVariantMap> resendTeamInvite(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const std::optional<QString> emailText = optionalString(request.data, QStringLiteral("email"));
  const std::optional<QString> newEmail = emailText ? std::optional(checkedEmail(*emailText)) : std::nullopt;
  const FoundInvite found = co_await requireManagedInvite(services.database, caller.uid, request.data);
  // An address in the request takes precedence over the stored one. A shared code has none, so it
  // can be mailed only when the request names one.
  const std::optional<QString> email = newEmail ? newEmail : found.invite.email;
  if (!email) {
    throw FunctionsException(QStringLiteral("failed-precondition"),
                             QStringLiteral("This invite is a shareable code; there is no email to resend."));
  }
  // Asked under the same "team:" key as in createInvite, and before the update, so a refusal
  // leaves the stored address and time untouched.
  send_limits::requireInvitationMail(services.limits, caller.uid, QStringLiteral("team:") + found.teamId, *email);
  docdb::FieldUpdates sent{{QStringLiteral("email"), *email},
                           {QStringLiteral("lastSentAt"), docdb::FieldValue::serverTimestamp()}};
  co_await found.ref.update(std::move(sent));
  co_await mailInvite(services, *email, found.invite.code, found.teamId, caller.uid, found.invite.role);
  co_return QVariantMap{};
}

}  // namespace qv::backend::teams
