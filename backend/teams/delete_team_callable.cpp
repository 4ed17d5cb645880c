/*
 * Deletes a team in two stages after checking that the caller is signed in and an admin of it. One
 * batch first takes the team's id out of the users that list it and out of its league, then a
 * recursive delete removes the team document and what lies under it. The order matters, because
 * the admin check reads records that the second stage destroys.
 */
#include "backend/teams/delete_team_callable.h"

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/teams/team_documents.h"
#include "backend/teams/team_reads.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::teams {

namespace docdb = platform::docdb;
using namespace qv::teams;

platform::async::Task<QVariantMap> deleteTeam(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  docdb::Database& trusted = services.database;
  co_await requireAdmin(trusted, teamId, caller.uid);
  const Team team = co_await requireTeam(trusted, teamId);

  // The references first: should the delete fail, the admin is still a
  // member and can try again.
  const docdb::Value removal = docdb::FieldValue::arrayRemove({teamId});
  // On a retry after a failed delete the query no longer finds these users, so repeating this
  // stage does no harm.
  docdb::WriteBatch batch = trusted.batch();
  const docdb::Query listing = trusted.collection(QStringLiteral("users"))
                                   .where(QStringLiteral("teamIds"), docdb::FilterOp::ArrayContains, teamId);
  const docdb::QuerySnapshot users = co_await listing.get();
  for (const docdb::DocumentSnapshot& user : users.docs())
    batch.update(user.reference(), {{QStringLiteral("teamIds"), removal}});
  if (team.orgId) {
    const docdb::DocumentReference leagueRef = leagueDocument(trusted, *team.orgId);
    const docdb::DocumentSnapshot league = co_await leagueRef.get();
    // A league that is gone is left out, so a stale orgId adds no update for a missing document.
    if (league.exists()) batch.update(leagueRef, {{QStringLiteral("teamIds"), removal}});
  }
  co_await batch.commit();
  const docdb::DocumentReference teamRef = teamDocument(trusted, teamId);
  co_await trusted.recursiveDelete(teamRef);
  co_return QVariantMap{};
}

}  // namespace qv::backend::teams
