/*
 * Joins a team to a league by staging writes on a transaction that its caller owns; nothing here
 * commits. The team, the caller's member record and the league are read first, then a chain of
 * checks either throws a league error or lets the writes through. The snapshot helpers turn a
 * missing or unreadable document into an empty result, so each refusal is worded in the one place
 * that runs the checks.
 */
#include "backend/leagues/team_linking.h"

#include <exception>

#include "backend/leagues/audit_log.h"
#include "backend/leagues/league_documents.h"
#include "backend/leagues/league_errors.h"
#include "backend/teams/team_documents.h"
#include "core/records/record.h"
#include "features/leagues/models/organization.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/team_role.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/transaction.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

// A league document that is absent and one that fails to parse look the same to the caller: both
// end in failLeagueNotFound().
std::optional<qv::leagues::Organization> linkingLeagueIn(const docdb::DocumentSnapshot& snapshot) {
  if (!snapshot.exists()) return std::nullopt;
  try {
    return core::fromData<qv::leagues::Organization>(snapshot.data(), snapshot.id());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<qv::teams::Team> linkedTeamIn(const docdb::DocumentSnapshot& snapshot) {
  if (!snapshot.exists()) return std::nullopt;
  try {
    return qv::teams::teamFromData(snapshot.data(), snapshot.id());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// An admin or coach on record under the caller's own uid.
bool callerManagesTeam(const docdb::DocumentSnapshot& member, const QString& uid) {
  if (!member.exists()) return false;
  try {
    const auto record = core::fromData<qv::teams::TeamMember>(member.data());
    // The uid inside the record must match too, so a record stored under the caller's id but
    // naming someone else gives no rights.
    return record.uid == uid && qv::teams::isManagerRole(record.role);
  } catch (const std::exception&) {
    // An unreadable record counts as no role, which surfaces as "permission-denied" rather than as
    // a parse exception.
    return false;
  }
}

}  // namespace

async::Task<TeamLink> linkTeamInTransaction(docdb::Database& trusted, docdb::Transaction& transaction,
                                            async::Clock& clock, QString orgId, QString teamId, QString callerUid,
                                            std::optional<QString> callerName) {
  const docdb::DocumentReference team = teamRef(trusted, teamId);
  const docdb::DocumentReference league = leagueRef(trusted, orgId);
  const docdb::DocumentSnapshot teamSnapshot = co_await transaction.get(team);
  const docdb::DocumentSnapshot memberSnapshot =
      co_await transaction.get(teams::memberDocument(trusted, teamId, callerUid));
  const docdb::DocumentSnapshot leagueSnapshot = co_await transaction.get(league);

  // The order of the checks picks the error: an archived league is reported as archived even when
  // the team is gone as well.
  const std::optional<qv::leagues::Organization> organization = linkingLeagueIn(leagueSnapshot);
  if (!organization) failLeagueNotFound();
  if (organization->status != qv::leagues::OrgStatus::active) failLeagueArchived();
  const std::optional<qv::teams::Team> found = linkedTeamIn(teamSnapshot);
  if (!found) failLeague(QStringLiteral("not-found"), QStringLiteral("That team no longer exists."));
  if (!callerManagesTeam(memberSnapshot, callerUid)) {
    failLeague(QStringLiteral("permission-denied"),
               QStringLiteral("Only a team admin or coach can bring a team into a league."));
  }
  // Tested after the role check, so a caller who doesn't manage the team is refused even if it is
  // already linked. A repeated link ends here with no writes, and so with no second log entry.
  if (found->orgId == orgId) co_return TeamLink{.alreadyLinked = true, .leagueName = organization->name};
  // Only a different league can get this far, since the same one has returned above.
  if (found->orgId) {
    failLeague(QStringLiteral("failed-precondition"),
               QStringLiteral("%1 is already in a league - it has to leave it first.").arg(found->name));
  }

  // Both sides of the link go into the same transaction, so the team's orgId and the league's
  // teamIds can't be left disagreeing by a half-done link.
  transaction.update(team, {{QStringLiteral("orgId"), orgId}});
  transaction.update(league, {{QStringLiteral("teamIds"), docdb::FieldValue::arrayUnion({teamId})}});
  addAuditEntry(trusted, transaction, clock, orgId,
                {.actorUid = callerUid,
                 .actorName = std::move(callerName),
                 .action = qv::leagues::OrgAuditAction::linkedTeam,
                 .targetName = found->name,
                 .targetId = teamId});
  co_return TeamLink{.alreadyLinked = false, .leagueName = organization->name};
}

}  // namespace qv::backend::leagues
