/*
 * Looks up league invites by code, describes them for the join screen and redeems the captain
 * kind. A lookup goes from the code index to the invite document and yields a result only if the
 * two agree; the public finders then filter by kind. The result is passed on to the info or redeem
 * function, which reads the team or league afresh. Redeeming also reads the invite again inside a
 * transaction, since the copy found earlier may be out of date by then. Unreadable records count
 * as missing, so callers meet an ordinary refusal and not a parsing error.
 */
#include "backend/teams/captain_invites.h"

#include <exception>
#include <functional>

#include "backend/teams/roster_entry_writes.h"
#include "backend/teams/team_documents.h"
#include "backend/teams/team_reads.h"
#include "core/records/record.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/organization.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_member.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/transaction.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::teams {

namespace {

namespace docdb = platform::docdb;
using platform::async::Task;
using platform::functions::FunctionsException;
using qv::leagues::OrgPendingInvite;
using qv::teams::Team;
using qv::teams::TeamMember;
using qv::teams::TeamRole;

// Used both for the role shown before joining and for the member document written on redeeming, so
// the two cannot differ.
constexpr TeamRole kCaptainsTeamRole = TeamRole::admin;

// A missing key and a value that is not a string both give an empty string, so the caller has one
// case to handle.
QString indexedText(const docdb::Map& data, const char* key) {
  const auto found = data.find(QString::fromLatin1(key));
  return found != data.end() && found->second.type() == docdb::ValueType::String ? found->second.toString() : QString();
}

// A missing document and one that does not parse both give no invite. In the transaction that
// leads to the same refusal as a used invite.
std::optional<OrgPendingInvite> readCaptainInvite(const docdb::DocumentSnapshot& snapshot) {
  if (!snapshot.exists()) return std::nullopt;
  try {
    return core::fromData<OrgPendingInvite>(snapshot.data(), snapshot.id());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// No team here makes the invite unusable, because isUsableCaptainInvite requires one.
std::optional<Team> readCaptainsTeam(const docdb::DocumentSnapshot& snapshot) {
  if (!snapshot.exists()) return std::nullopt;
  try {
    return core::fromData<Team>(snapshot.data(), snapshot.id());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Shared by the lookup and the redemption, so the entry deleted on redeeming is at the path the
// code was found under.
docdb::DocumentReference captainCodeEntry(docdb::Database& trusted, const QString& code) {
  return trusted.collection(QString::fromLatin1(qv::leagues::kOrgInviteCodesCollection)).doc(code);
}

// Usable: unclaimed, not expired, and its team still in the league that
// invited its captain.
bool isUsableCaptainInvite(const OrgPendingInvite& invite, const std::optional<Team>& team, const QString& orgId,
                           core::DateTime now) {
  // An invite expiring exactly now is already expired, while one without an expiry date stays open
  // until it is claimed.
  if (invite.claimed || (invite.expiresAt && *invite.expiresAt <= now)) return false;
  return team && team->orgId == orgId;
}

// Being noreturn, it lets the transaction dereference the invite and team after the check that
// calls this.
[[noreturn]] void refuseUsedCaptainInvite() {
  throw FunctionsException(QStringLiteral("failed-precondition"),
                           QStringLiteral("That invite is no longer valid. Ask your league for a new code."));
}

}  // namespace

namespace {

// The league invite the code index names for a code, of any kind.
Task<std::optional<CaptainInvite>> findIndexedOrgInvite(docdb::Database& trusted, QString code) {
  const docdb::DocumentReference entryRef = captainCodeEntry(trusted, code);
  const docdb::DocumentSnapshot entry = co_await entryRef.get();
  if (!entry.exists()) co_return std::nullopt;
  const QString orgId = indexedText(entry.data(), qv::leagues::kOrgInviteCodeOrgIdKey);
  const QString inviteId = indexedText(entry.data(), qv::leagues::kOrgInviteCodeInviteIdKey);
  std::optional<docdb::DocumentReference> inviteRef;
  // The ids come from stored data and may be empty or malformed, so building the path can throw.
  // Such an entry is treated as an unknown code.
  try {
    inviteRef.emplace(trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection))
                          .doc(orgId)
                          .collection(QString::fromLatin1(qv::leagues::kOrgPendingInvitesCollection))
                          .doc(inviteId));
  } catch (const std::exception&) {
    co_return std::nullopt;  // an entry naming no single document
  }
  const docdb::DocumentSnapshot snapshot = co_await inviteRef->get();
  const std::optional<OrgPendingInvite> invite = readCaptainInvite(snapshot);
  // The invite must carry the same code as the index entry, so an entry left pointing at an invite
  // whose code has changed finds nothing.
  if (!invite || invite->code != code) co_return std::nullopt;
  co_return CaptainInvite{orgId, *inviteRef, *invite};
}

}  // namespace

Task<std::optional<CaptainInvite>> findCaptainInvite(docdb::Database& trusted, QString code) {
  Task<std::optional<CaptainInvite>> finding = findIndexedOrgInvite(trusted, std::move(code));
  std::optional<CaptainInvite> found = co_await finding;
  // The team id later becomes part of a document path, so an empty one or one with a slash is
  // turned away. Callers rely on this check when they dereference teamId. Claimed invites still
  // pass, and captainInviteInfo reports them with valid false.
  if (!found || found->record.kind != qv::leagues::OrgInviteKind::captain || !found->record.teamId ||
      found->record.teamId->isEmpty() || found->record.teamId->contains(QLatin1Char('/')))
    co_return std::nullopt;
  co_return std::optional<CaptainInvite>(std::move(found));
}

Task<std::optional<CaptainInvite>> findLeagueTeamCode(docdb::Database& trusted, QString code) {
  Task<std::optional<CaptainInvite>> finding = findIndexedOrgInvite(trusted, std::move(code));
  std::optional<CaptainInvite> found = co_await finding;
  // A claimed team code is dropped here, unlike a claimed captain invite, so leagueTeamCodeInfo
  // has only the expiry and the league's status left to check.
  if (!found || found->record.kind != qv::leagues::OrgInviteKind::team || found->record.claimed) co_return std::nullopt;
  co_return std::optional<CaptainInvite>(std::move(found));
}

Task<QVariantMap> leagueTeamCodeInfo(docdb::Database& trusted, CaptainInvite found, core::DateTime now) {
  const docdb::DocumentReference leagueRef = leagueDocument(trusted, found.orgId);
  const docdb::DocumentSnapshot snapshot = co_await leagueRef.get();
  std::optional<qv::leagues::Organization> league;
  if (snapshot.exists()) {
    try {
      league = core::fromData<qv::leagues::Organization>(snapshot.data(), snapshot.id());
    } catch (const std::exception&) {
    }
  }
  // Reached both when the league is gone and when its document does not parse, as the catch above
  // leaves it unset.
  if (!league) {
    throw FunctionsException(QStringLiteral("not-found"), QStringLiteral("That code doesn't work."));
  }
  const bool expired = found.record.expiresAt && *found.record.expiresAt <= now;
  // An expired code or a league that is not active still gets an answer with the league's name,
  // only with valid false.
  co_return QVariantMap{{QStringLiteral("leagueTeamCode"), true},
                        {QStringLiteral("orgName"), league->name},
                        {QStringLiteral("valid"), league->status == qv::leagues::OrgStatus::active && !expired}};
}

Task<QVariantMap> captainInviteInfo(docdb::Database& trusted, CaptainInvite found, core::DateTime now) {
  const docdb::DocumentReference teamRef = teamDocument(trusted, *found.record.teamId);
  const docdb::DocumentSnapshot snapshot = co_await teamRef.get();
  const std::optional<Team> team = readCaptainsTeam(snapshot);
  // If the team cannot be read, the name stored in the invite stands in, accent and sport are
  // empty, and valid is false.
  QVariantMap info{
      {QStringLiteral("teamName"), team ? team->name : found.record.teamName.value_or(QString())},
      {QStringLiteral("accentHex"), team ? team->jersey.accentHex : QString()},
      {QStringLiteral("role"), core::enumName(kCaptainsTeamRole)},
      {QStringLiteral("sport"), team ? core::enumName(team->sport) : QString()},
      {QStringLiteral("valid"), isUsableCaptainInvite(found.record, team, found.orgId, now)},
  };
  // The key is left out, not set empty, when the invite has no email address.
  if (found.record.email) info.insert(QStringLiteral("invitedEmail"), *found.record.email);
  co_return info;
}

Task<QVariantMap> redeemCaptainInvite(docdb::Database& trusted, CaptainInvite found, QString uid,
                                      std::optional<QString> displayName, core::DateTime now) {
  const QString teamId = *found.record.teamId;
  const docdb::DocumentReference inviteRef = found.invite;
  const docdb::DocumentReference teamRef = teamDocument(trusted, teamId);
  const docdb::DocumentReference memberRef = memberDocument(trusted, teamId, uid);
  const docdb::DocumentReference userRef = userDocument(trusted, uid);
  const docdb::DocumentReference codeRef = captainCodeEntry(trusted, found.record.code);
  const QString orgId = found.orgId;
  // Captures copies of the references and values, because the closure is moved into
  // runTransaction. Only the database is held by reference, and it must outlive the transaction.
  std::function<Task<bool>(docdb::Transaction&)> claim = [=, &trusted](docdb::Transaction& transaction) -> Task<bool> {
    // All three reads come before the first write, and every decision below rests on these
    // snapshots and not on the invite passed in.
    const docdb::DocumentSnapshot inviteSnapshot = co_await transaction.get(inviteRef);
    const docdb::DocumentSnapshot teamSnapshot = co_await transaction.get(teamRef);
    const docdb::DocumentSnapshot memberSnapshot = co_await transaction.get(memberRef);
    const std::optional<OrgPendingInvite> invite = readCaptainInvite(inviteSnapshot);
    const std::optional<Team> team = readCaptainsTeam(teamSnapshot);
    // Refuses before any write is queued, so an invite claimed or a team moved out of the league
    // since the lookup changes nothing.
    if (!invite || !isUsableCaptainInvite(*invite, team, orgId, now)) refuseUsedCaptainInvite();
    transaction.update(inviteRef, {{QStringLiteral("claimed"), true}, {QStringLiteral("claimedBy"), uid}});
    transaction.deleteDocument(codeRef);
    if (memberSnapshot.exists()) co_return true;
    const TeamMember member{.uid = uid,
                            .displayName = displayName,
                            .role = kCaptainsTeamRole,
                            .joinedAt = now,
                            .invitedBy = invite->createdBy};
    transaction.set(memberRef, core::toData(member));
    // The array union adds this team beside those already listed, and merging keeps the user
    // document's other fields.
    transaction.set(userRef, {{QStringLiteral("teamIds"), docdb::FieldValue::arrayUnion({teamId})}},
                    docdb::SetOptions::mergeAll());
    // A team without a running season gains the member but no roster entry.
    if (const std::optional<QString> seasonId = runningSeasonId(*team)) {
      transaction.set(rosterEntryDocument(trusted, teamId, *seasonId, uid), joinedRosterEntry(uid, displayName),
                      docdb::SetOptions::mergeAll());
    }
    co_return false;
  };
  const bool alreadyMember = co_await trusted.runTransaction<bool>(std::move(claim));
  co_return QVariantMap{{QStringLiteral("teamId"), teamId}, {QStringLiteral("alreadyMember"), alreadyMember}};
}

}  // namespace qv::backend::teams
