/*
 * Decides whether a caller may see another user by following the ids on that user's document.
 * Direct team membership is tried first, then admin rights over the leagues of those teams, then
 * over the leagues the user lists; the first match ends the search.
 */
#include "backend/accounts/shared_membership.h"

#include "backend/accounts/stored_ids.h"
#include "features/leagues/models/league_role.h"

namespace qv::backend::accounts {

namespace {

// Any role other than none counts here, not one particular role.
bool isLeagueAdmin(const platform::docdb::AccessRequest& request, const QString& orgId, const QString& callerUid) {
  return qv::leagues::leagueRoleOf(orgId, callerUid, request.lookup) != qv::leagues::LeagueRole::none;
}

}  // namespace

bool sharesTeamOrLeague(const platform::docdb::AccessRequest& request, const QString& callerUid,
                        const platform::docdb::Map& otherUser) {
  const QStringList teamIds = storedIds(otherUser, QStringLiteral("teamIds"));
  for (const QString& teamId : teamIds) {
    if (request.document(QStringLiteral("teams/%1/members/%2").arg(teamId, callerUid))) return true;
  }
  // The admins of a league see the members of its teams: the user must
  // still be on the team, not merely name it.
  const QString otherUid = request.params.value(QStringLiteral("uid"));
  for (const QString& teamId : teamIds) {
    const std::optional<platform::docdb::Map> team = request.document(QStringLiteral("teams/%1").arg(teamId));
    // Both sides are checked: the caller's role in the team's league, and a member document for
    // the other user, since the teamIds list alone does not prove membership.
    if (team && isLeagueAdmin(request, storedId(*team, QStringLiteral("orgId")), callerUid) &&
        request.document(QStringLiteral("teams/%1/members/%2").arg(teamId, otherUid)))
      return true;
  }
  for (const QString& orgId : storedIds(otherUser, QStringLiteral("orgIds"))) {
    if (isLeagueAdmin(request, orgId, callerUid)) return true;
  }
  return false;
}

}  // namespace qv::backend::accounts
