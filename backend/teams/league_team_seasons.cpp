/*
 * Finds the name of a league's current season in two reads: the league document gives
 * currentSeasonId, which picks the document in the league's seasons collection. A missing league,
 * no current season and an unreadable record all end in the same empty result.
 */
#include "backend/teams/league_team_seasons.h"

#include <exception>

#include "backend/teams/team_documents.h"
#include "core/records/record.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/org_season.h"
#include "features/leagues/models/organization.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::teams {

platform::async::Task<std::optional<QString>> runningLeagueSeasonName(platform::docdb::Database& trusted,
                                                                      QString orgId) {
  const platform::docdb::DocumentReference leagueRef = leagueDocument(trusted, orgId);
  const platform::docdb::DocumentSnapshot league = co_await leagueRef.get();
  if (!league.exists()) co_return std::nullopt;
  // Covers both conversions and the season read, but not the league read above, whose failure
  // reaches the caller.
  try {
    const auto organization = core::fromData<qv::leagues::Organization>(league.data(), orgId);
    const std::optional<QString>& seasonId = organization.currentSeasonId;
    // The id becomes a single path segment in doc(), so an id with a slash counts as no season.
    if (!seasonId || seasonId->isEmpty() || seasonId->contains(QLatin1Char('/'))) co_return std::nullopt;
    const platform::docdb::DocumentReference seasonRef =
        leagueRef.collection(QString::fromLatin1(qv::leagues::kOrgSeasonsCollection)).doc(*seasonId);
    const platform::docdb::DocumentSnapshot season = co_await seasonRef.get();
    if (!season.exists()) co_return std::nullopt;
    const auto record = core::fromData<qv::leagues::OrgSeason>(season.data(), *seasonId);
    if (record.name.trimmed().isEmpty()) co_return std::nullopt;
    // Only the blank test trims; the name is returned as stored.
    co_return std::optional<QString>(record.name);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

}  // namespace qv::backend::teams
