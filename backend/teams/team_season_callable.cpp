/*
 * Handles the call that starts a team's next season. The request fields are checked first, then
 * the caller's role, then the team is read, and a named source season must exist before its roster
 * is collected. The writes gather in one BatchSeries that addTeamSeasonStart fills and the final
 * commit completes, so the new id is returned only once that commit has gone through.
 */
#include "backend/teams/team_season_callable.h"

#include <optional>
#include <vector>

#include "backend/core/batch_series.h"
#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/teams/request_values.h"
#include "backend/teams/team_documents.h"
#include "backend/teams/team_reads.h"
#include "backend/teams/team_season_start.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::teams {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::teams::RosterEntry;
using qv::teams::Team;

async::Task<QVariantMap> startTeamSeason(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  const QString name = requireName(request.data, QStringLiteral("name"));
  std::optional<QString> carryFrom;
  // The field is tested for presence first because it may be absent; once given it must be a valid
  // document id, so "../s1" is refused as an invalid argument.
  if (optionalString(request.data, QStringLiteral("carryFrom")))
    carryFrom = requireDocumentId(request.data, QStringLiteral("carryFrom"));
  docdb::Database& trusted = services.database;
  async::Task<qv::teams::TeamMember> checking = requireManager(trusted, teamId, caller.uid);
  // Awaited before the team is read, so a caller asking about a team that does not exist gets
  // permission-denied and not a different answer.
  co_await checking;
  async::Task<Team> reading = requireTeam(trusted, teamId);
  const Team team = co_await reading;

  std::vector<RosterEntry> carried;
  if (carryFrom) {
    const docdb::DocumentReference source =
        teamDocument(trusted, teamId).collection(QString::fromLatin1(qv::teams::kSeasonsCollection)).doc(*carryFrom);
    const docdb::DocumentSnapshot season = co_await source.get();
    // Without this check an unknown id would still give a roster, since carriedRosterEntries adds
    // an entry for each member it finds none for.
    if (!season.exists()) refuseArgument(QStringLiteral("carryFrom must name a season of the team."));
    async::Task<std::vector<RosterEntry>> listing = carriedRosterEntries(trusted, teamId, *carryFrom);
    carried = co_await listing;
  }
  BatchSeries writes(trusted);
  async::Task<QString> starting =
      addTeamSeasonStart(trusted, writes, team, name, std::move(carried), nowOf(services.clock));
  const QString seasonId = co_await starting;
  co_await writes.commit();
  co_return QVariantMap{{QStringLiteral("seasonId"), seasonId}};
}

}  // namespace qv::backend::teams
