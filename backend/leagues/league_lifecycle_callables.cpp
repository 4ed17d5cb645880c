#include "backend/leagues/league_lifecycle_callables.h"

#include <exception>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/leagues/audit_log.h"
#include "backend/leagues/league_documents.h"
#include "backend/leagues/league_errors.h"
#include "backend/leagues/league_roles.h"
#include "core/records/enum_names.h"
#include "features/accounts/models/firestore_user.h"
#include "features/leagues/models/league_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

// The listed team's orgId still names the league (a damaged or moved team
// is left alone).
async::Task<bool> teamStillLinked(docdb::Database& trusted, QString teamId, QString orgId) {
  const docdb::DocumentReference ref = teamRef(trusted, teamId);
  const docdb::DocumentSnapshot team = co_await ref.get();
  if (!team.exists()) co_return false;
  const docdb::Map data = team.data();
  const auto linked = data.find(QStringLiteral("orgId"));
  co_return linked != data.end() && linked->second.type() == docdb::ValueType::String &&
      linked->second.toString() == orgId;
}

async::Task<QVariantMap> setArchived(BackendServices& services, CallableRequest request, bool archived) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireLeagueOwner(trusted, orgId, caller.uid);
  const CallerInLeague found = co_await checking;
  const qv::leagues::OrgStatus wanted = archived ? qv::leagues::OrgStatus::archived : qv::leagues::OrgStatus::active;
  if (found.organization.status == wanted) {
    failLeague(QStringLiteral("failed-precondition"), archived ? QStringLiteral("This league is already archived.")
                                                               : QStringLiteral("This league isn't archived."));
  }
  docdb::WriteBatch batch = trusted.batch();
  docdb::FieldUpdates league{{QStringLiteral("status"), docdb::Value(core::enumName(wanted))}};
  if (archived) {
    league.emplace_back(QStringLiteral("publicShareId"), docdb::FieldValue::deleteField());
    league.emplace_back(QStringLiteral("teamIds"), docdb::Value(docdb::Array{}));
    for (const QString& teamId : found.organization.teamIds) {
      async::Task<bool> reading = teamStillLinked(trusted, teamId, orgId);
      if (co_await reading) {
        batch.update(teamRef(trusted, teamId), {{QStringLiteral("orgId"), docdb::FieldValue::deleteField()}});
      }
    }
    const docdb::DocumentReference userRef = trusted.doc(qv::accounts::userPath(caller.uid));
    const docdb::DocumentSnapshot user = co_await userRef.get();
    addAuditEntry(trusted, batch, services.clock, orgId,
                  {.actorUid = caller.uid,
                   .actorName = displayNameIn(user),
                   .action = qv::leagues::OrgAuditAction::archivedOrganization,
                   .targetName = found.organization.name,
                   .targetId = orgId});
  }
  batch.update(leagueRef(trusted, orgId), std::move(league));
  co_await batch.commit();
  co_return QVariantMap{};
}

}  // namespace

async::Task<QVariantMap> archiveOrganization(BackendServices& services, CallableRequest request) {
  return setArchived(services, std::move(request), true);
}

async::Task<QVariantMap> unarchiveOrganization(BackendServices& services, CallableRequest request) {
  return setArchived(services, std::move(request), false);
}

async::Task<QVariantMap> leaveOrganization(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireLeagueAdmin(trusted, orgId, caller.uid);
  const CallerInLeague found = co_await checking;
  if (found.role == qv::leagues::LeagueRole::owner) {
    failLeague(QStringLiteral("failed-precondition"),
               QStringLiteral("You own this league, so you can't leave it. Make another admin the owner first."));
  }
  docdb::WriteBatch batch = trusted.batch();
  batch.deleteDocument(
      leagueRef(trusted, orgId).collection(QString::fromLatin1(qv::leagues::kAdminsCollection)).doc(caller.uid));
  batch.set(trusted.doc(qv::accounts::userPath(caller.uid)),
            {{QStringLiteral("orgIds"), docdb::FieldValue::arrayRemove({orgId})}}, docdb::SetOptions::mergeAll());
  co_await batch.commit();
  co_return QVariantMap{};
}

}  // namespace qv::backend::leagues
