/*
 * Handles the request that takes a team out of its league. The caller and the fields are checked
 * before the database is touched, then the league role, the league's status and the team's
 * membership, and only then is a single batch built and committed. A failed check leaves by
 * exception, so no earlier step has anything to undo.
 */
#include "backend/leagues/unlink_team_callable.h"

#include <exception>
#include <optional>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/leagues/audit_log.h"
#include "backend/leagues/league_documents.h"
#include "backend/leagues/league_errors.h"
#include "backend/leagues/league_roles.h"
#include "core/records/record.h"
#include "features/accounts/models/firestore_user.h"
#include "features/leagues/models/league_paths.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::OrgStatus;

// A missing team and an unreadable one both come back empty, and the caller gets the same answer
// as for a team of another league.
std::optional<qv::teams::Team> readTeam(const docdb::DocumentSnapshot& snapshot) {
  if (!snapshot.exists()) return std::nullopt;
  try {
    return qv::teams::teamFromData(snapshot.data(), snapshot.id());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

async::Task<QVariantMap> unlinkTeamFromOrganization(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireLeagueAdmin(trusted, orgId, caller.uid);
  const CallerInLeague found = co_await checking;
  // Comes after the role check, so only an admin of the league learns that it is archived.
  if (found.organization.status != OrgStatus::active) failLeagueArchived();

  const docdb::DocumentReference teamRef =
      trusted.collection(QString::fromLatin1(qv::teams::kTeamsCollection)).doc(teamId);
  const docdb::DocumentSnapshot teamSnapshot = co_await teamRef.get();
  const std::optional<qv::teams::Team> team = readTeam(teamSnapshot);
  // A team without a league has an empty orgId, which also differs from the requested one;
  // unlinking the same team twice therefore fails here the second time.
  if (!team || team->orgId != orgId) {
    failLeague(QStringLiteral("failed-precondition"), QStringLiteral("That team isn't in this league."));
  }
  const docdb::DocumentReference userRef =
      trusted.collection(QString::fromLatin1(qv::accounts::kUsersCollection)).doc(caller.uid);
  // Read only for the display name that the log entry keeps beside the uid.
  const docdb::DocumentSnapshot user = co_await userRef.get();

  const docdb::DocumentReference leagueRef =
      trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection)).doc(orgId);
  docdb::WriteBatch batch = trusted.batch();
  // Deletes the field instead of blanking it, so the team reads as having no league and can pass
  // linkTeamInTransaction's check for another league later.
  batch.update(teamRef, {{QStringLiteral("orgId"), docdb::FieldValue::deleteField()}});
  batch.update(leagueRef, {{QStringLiteral("teamIds"), docdb::FieldValue::arrayRemove({teamId})}});
  const AuditEntryFields entry{.actorUid = caller.uid,
                               .actorName = displayNameIn(user),
                               .action = qv::leagues::OrgAuditAction::unlinkedTeam,
                               .targetName = team->name,
                               .targetId = teamId};
  // Queued on the same batch before the commit, so the removal and its log entry are stored
  // together or not at all.
  addAuditEntry(trusted, batch, services.clock, orgId, entry);
  co_await batch.commit();
  co_return QVariantMap{};
}

}  // namespace qv::backend::leagues
