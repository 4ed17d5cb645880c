#include "backend/accounts/shared_membership.h"

#include "backend/accounts/stored_ids.h"

namespace qv::backend::accounts {

bool sharesTeamOrLeague(const platform::docdb::AccessRequest& request, const QString& callerUid,
                        const platform::docdb::Map& otherUser) {
  for (const QString& teamId : storedIds(otherUser, QStringLiteral("teamIds"))) {
    if (request.document(QStringLiteral("teams/%1/members/%2").arg(teamId, callerUid))) return true;
  }
  for (const QString& orgId : storedIds(otherUser, QStringLiteral("orgIds"))) {
    if (request.document(QStringLiteral("organizations/%1/admins/%2").arg(orgId, callerUid))) return true;
  }
  return false;
}

}  // namespace qv::backend::accounts
