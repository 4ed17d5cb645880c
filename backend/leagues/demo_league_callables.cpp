/*
 * Starts and ends a demo league on behalf of a signed-in caller. Starting one creates the league's
 * id first, lets addDemoLeagueContent queue the teams, season and games under it, then queues the
 * league itself with the ids that came back. Everything goes into one batch, so a failure before
 * the commit leaves no half-filled league. Ending one checks the caller's role and the league's
 * demo flag before removeDemoLeague takes anything away.
 */
#include "backend/leagues/demo_league_callables.h"

#include <optional>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/leagues/demo_league_content.h"
#include "backend/leagues/demo_league_removal.h"
#include "backend/leagues/demo_league_sweep.h"
#include "backend/leagues/league_documents.h"
#include "backend/leagues/league_errors.h"
#include "backend/leagues/league_roles.h"
#include "backend/leagues/organization_callables.h"
#include "core/records/record.h"
#include "features/accounts/models/firestore_user.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/organization.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::Organization;

const QString kDemoLeagueName = QStringLiteral("Lakeshore Demo League");

}  // namespace

async::Task<QVariantMap> createDemoLeague(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  // Both checks come before the first read or write, so a signed-out caller or an unknown sport
  // leaves nothing behind.
  const qv::teams::TeamSport sport = requireLeagueSport(request.data);
  docdb::Database& trusted = services.database;
  const docdb::DocumentReference userRef =
      trusted.collection(QString::fromLatin1(qv::accounts::kUsersCollection)).doc(caller.uid);
  // The profile is read only for the owner's display name, which may be absent and is handed on as
  // an optional.
  const docdb::DocumentSnapshot user = co_await userRef.get();
  const std::optional<QString> ownerName = displayNameIn(user);

  // Read once, so the creation times and the expiry all count from the same moment.
  const core::DateTime now = nowOf(services.clock);
  // This only makes a reference with a new id. The teams and games store that id, so it has to
  // exist before their content is built.
  const docdb::DocumentReference league =
      trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection)).doc();
  docdb::WriteBatch batch = trusted.batch();
  // Has to run before the organization record below, which takes its teamIds and currentSeasonId
  // from the result.
  const DemoLeagueContent content =
      addDemoLeagueContent(trusted, batch, {.orgId = league.id(), .ownerUid = caller.uid, .sport = sport, .now = now});
  const Organization organization{
      .name = kDemoLeagueName,
      .createdBy = caller.uid,
      .ownerUid = caller.uid,
      .createdAt = now,
      .sport = sport,
      .teamIds = content.teamIds,
      .currentSeasonId = content.seasonId,
      .demo = true,
      .demoExpiresAt = now.addSeconds(std::chrono::seconds(kDemoLifetime).count()),
  };
  addFoundedLeague(services, batch, league, organization, ownerName);
  co_await batch.commit();
  co_return QVariantMap{{QStringLiteral("orgId"), league.id()}};
}

async::Task<QVariantMap> exitDemoLeague(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireLeagueAdmin(trusted, orgId, caller.uid);
  const CallerInLeague found = co_await checking;
  // The role check comes first, so somebody outside the league gets "permission-denied" whether or
  // not it is a demo. Only its admins learn that a real league can't be exited.
  if (!found.organization.demo) {
    failLeague(QStringLiteral("failed-precondition"),
               QStringLiteral("This isn't a demo league, so it can't be exited this way."));
  }
  async::Task<> removing = removeDemoLeague(trusted, orgId);
  co_await removing;
  co_return QVariantMap{};
}

}  // namespace qv::backend::leagues
