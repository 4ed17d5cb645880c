/*
 * Turns a list of players into e-mail invites for one team. The request is checked first, then the
 * caller's right to import, and after that the usable entries are compared with the addresses the
 * team already knows. Each remaining player gets an unused code and an invite held in memory, and
 * the sending limit is asked before anything is stored. One batch then writes all invites, and
 * mails go out only after it commits. Keep that order: a refusal at any check leaves nothing
 * written, and no mail carries a code that was not stored.
 */
#include "backend/import/import_players_callable.h"

#include <QSet>

#include "backend/core/caller_checks.h"
#include "backend/core/invite_codes.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/core/send_limits.h"
#include "backend/import/player_entries.h"
#include "backend/leagues/league_roles.h"
#include "backend/mail/outbox.h"
#include "backend/teams/invite_mail.h"
#include "backend/teams/member_names.h"
#include "backend/teams/team_documents.h"
#include "backend/teams/team_reads.h"
#include "core/records/record.h"
#include "features/import/models/player_import_row.h"
#include "features/teams/models/team_paths.h"
#include "features/teams/models/team_pending_invite.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::importing {

namespace {

namespace docdb = platform::docdb;
using platform::async::Task;
using platform::functions::FunctionsException;
using qv::teams::TeamPendingInvite;
using qv::teams::TeamRole;

// Sets expiresAt. An invite made on 1 March runs out on 15 March, after which knownEmails no
// longer counts it as open and the address can be imported again.
constexpr int kInviteDays = 14;

[[noreturn]] void refuse() {
  throw FunctionsException(QStringLiteral("permission-denied"),
                           QStringLiteral("Only the team's admins and coaches, or its league's admins, can do that."));
}

// A manager of the team, or the owner or an admin of the team's league.
Task<> requireImporter(docdb::Database& trusted, qv::teams::Team team, QString teamId, QString uid) {
  const docdb::DocumentReference memberRef = teams::memberDocument(trusted, teamId, uid);
  const docdb::DocumentSnapshot member = co_await memberRef.get();
  if (member.exists()) {
    // A member record that cannot be read counts as no manager. The caller is not refused yet, but
    // still has the league check below.
    try {
      const auto record = core::fromData<qv::teams::TeamMember>(member.data());
      if (record.uid == uid && qv::teams::isManagerRole(record.role)) co_return;
    } catch (const std::exception&) {
    }
  }
  // The id becomes part of a document path, where a slash would lead to another place, so such an
  // id is refused like a missing one.
  if (!team.orgId || team.orgId->isEmpty() || team.orgId->contains(QLatin1Char('/'))) refuse();
  leagues::LeagueRole role = leagues::LeagueRole::none;
  // Only FunctionsException is turned into "no role"; other errors pass through and end the call.
  // The refusal below stays outside the try, or it would be swallowed here.
  try {
    platform::async::Task<leagues::CallerInLeague> reading = leagues::callerInLeague(trusted, *team.orgId, uid);
    const leagues::CallerInLeague league = co_await reading;
    role = league.role;
  } catch (const FunctionsException&) {
    // A league that is gone makes nobody its admin.
  }
  if (role == leagues::LeagueRole::none) refuse();
}

// The e-mails that need no invite: those of open invites of the team and
// of its members' accounts.
Task<QSet<QString>> knownEmails(docdb::Database& trusted, QString teamId, core::DateTime now) {
  QSet<QString> emails;
  const docdb::CollectionReference invitesRef = teams::invitesCollection(trusted, teamId);
  const docdb::QuerySnapshot invites = co_await invitesRef.get();
  for (const docdb::DocumentSnapshot& snapshot : invites.docs()) {
    try {
      const auto invite = core::fromData<TeamPendingInvite>(snapshot.data());
      // An invite without an expiry stays open until claimed, and one that expires exactly now is
      // already closed.
      const bool open = !invite.claimed && (!invite.expiresAt || *invite.expiresAt > now);
      // Trimmed and in lower case, because the import looks addresses up by exact match.
      if (open && invite.email) emails.insert(invite.email->trimmed().toLower());
    } catch (const std::exception&) {
    }
  }
  const docdb::CollectionReference membersRef = teams::membersCollection(trusted, teamId);
  const docdb::QuerySnapshot members = co_await membersRef.get();
  for (const docdb::DocumentSnapshot& member : members.docs()) {
    // One read per member, one after the other. A member with no user document, or whose email is
    // not text, adds nothing, so that address can still be invited.
    const docdb::DocumentReference userRef = teams::userDocument(trusted, member.id());
    const docdb::DocumentSnapshot user = co_await userRef.get();
    if (!user.exists()) continue;
    const auto email = user.data().find(QStringLiteral("email"));
    if (email != user.data().end() && email->second.type() == docdb::ValueType::String) {
      emails.insert(email->second.toString().trimmed().toLower());
    }
  }
  co_return emails;
}

// A code no invite of any team holds, nor one of this import.
Task<QString> freshCode(docdb::Database& trusted, QSet<QString> taken) {
  for (;;) {
    const QString code = generateInviteCode();
    // Codes of this import are not stored until the batch commits, so the query below could not
    // find them; the caller passes them in.
    if (taken.contains(code)) continue;
    // A collection group query looks in every collection of this name, whatever its parent, so a
    // code is unique beyond this team.
    const docdb::Query query = trusted.collectionGroup(QString::fromLatin1(qv::teams::kPendingInvitesCollection))
                                   .where(QStringLiteral("code"), docdb::FilterOp::Equal, code);
    const docdb::QuerySnapshot found = co_await query.get();
    if (found.docs().empty()) co_return code;
  }
}

}  // namespace

Task<QVariantMap> importTeamPlayers(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  const QVariantList players = requireList(request.data, QStringLiteral("players"));
  // Counts the raw list before unusable entries drop out, so 201 rows are refused even if some
  // would have been skipped.
  if (players.size() > qv::importing::kPlayersImportLimit) {
    throw FunctionsException(
        QStringLiteral("invalid-argument"),
        QStringLiteral("One import can add at most %1 players.").arg(qv::importing::kPlayersImportLimit));
  }
  docdb::Database& trusted = services.database;
  // Comes before the permission check, so an unknown team is answered with not-found whoever asks.
  const qv::teams::Team team = co_await teams::requireTeam(trusted, teamId);
  Task<> checking = requireImporter(trusted, team, teamId, caller.uid);
  co_await checking;

  // Read once, so that the test for open invites and the dates of the new ones use the same
  // moment.
  const core::DateTime now = teams::nowOf(services.clock);
  const PlayerEntries entries = readPlayerEntries(players);
  Task<QSet<QString>> reading = knownEmails(trusted, teamId, now);
  const QSet<QString> known = co_await reading;
  // Starts with the entries the reader already dropped, repeats included. Four dropped there and
  // two known addresses below give 6.
  int skipped = entries.skipped;
  std::vector<TeamPendingInvite> invites;
  QSet<QString> codes;
  for (const PlayerEntry& entry : entries.valid) {
    if (known.contains(entry.email)) {
      ++skipped;
      continue;
    }
    Task<QString> drawing = freshCode(trusted, codes);
    const QString code = co_await drawing;
    codes.insert(code);
    // The role is fixed here, so no row of the file can ask for more than player. The invite works
    // once, and number and position travel with it until the player joins.
    invites.push_back(TeamPendingInvite{
        .code = code,
        .email = entry.email,
        .role = TeamRole::player,
        .createdBy = caller.uid,
        .createdAt = now,
        .lastSentAt = now,
        .expiresAt = now.addDays(kInviteDays),
        .maxUses = 1,
        .useCount = 0,
        .jerseyNumber = entry.jerseyNumber,
        .position = entry.position,
    });
  }

  // Built from the invites, not the rows, so skipped players use up none of the allowance. Every
  // invite got its email above, which makes the dereference valid.
  QStringList addresses;
  for (const TeamPendingInvite& invite : invites) addresses << *invite.email;
  send_limits::requireImportMails(services.limits, caller.uid, QStringLiteral("team:") + teamId, addresses);

  docdb::WriteBatch batch = trusted.batch();
  const docdb::CollectionReference invitesRef = teams::invitesCollection(trusted, teamId);
  // The code is also the document's id.
  for (const TeamPendingInvite& invite : invites) batch.set(invitesRef.doc(invite.code), core::toData(invite));
  // With every player skipped there is nothing to commit, and the call still answers with its
  // counts.
  if (!invites.empty()) co_await batch.commit();

  Task<std::optional<QString>> naming = teams::storedDisplayName(trusted, caller.uid);
  const std::optional<QString> inviter = co_await naming;
  // Used in the mail when no display name is stored for the caller.
  const QString inviterName = inviter.value_or(QStringLiteral("A team manager"));
  for (const TeamPendingInvite& invite : invites) {
    services.outbox.send(teams::inviteMail(*invite.email, invite.code, team.name, inviterName, invite.role));
  }
  co_return QVariantMap{{QStringLiteral("invitedCount"), static_cast<int>(invites.size())},
                        {QStringLiteral("skippedCount"), skipped}};
}

}  // namespace qv::backend::importing
