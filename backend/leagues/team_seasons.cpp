/*
 * Starts a season for each listed team in turn, passing one shared BatchSeries to every start and
 * committing it after the loop. A team that is missing, unreadable or allowed to keep its running
 * season is skipped without stopping the others.
 */
#include "backend/leagues/team_seasons.h"

#include <exception>
#include <vector>

#include "backend/core/batch_series.h"
#include "backend/teams/team_documents.h"
#include "backend/teams/team_reads.h"
#include "backend/teams/team_season_start.h"
#include "core/records/record.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/team.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::leagues {

namespace docdb = platform::docdb;
using qv::teams::RosterEntry;
using qv::teams::Team;

platform::async::Task<> startTeamSeasons(docdb::Database& trusted, QStringList teamIds, QString name,
                                         core::DateTime now, bool replaceRunning) {
  BatchSeries writes(trusted);
  for (const QString& teamId : teamIds) {
    const docdb::DocumentReference teamRef = teams::teamDocument(trusted, teamId);
    const docdb::DocumentSnapshot stored = co_await teamRef.get();
    if (!stored.exists()) continue;
    std::optional<Team> team;
    try {
      team = core::fromData<Team>(stored.data(), teamId);
    } catch (const std::exception&) {
      continue;
    }
    // With `replaceRunning` true this never skips, so a running season is replaced by the new one.
    if (!replaceRunning && teams::runningSeasonId(*team)) continue;
    std::vector<RosterEntry> entries;
    // Without a running season `entries` stays empty and the new season starts with no carried
    // roster.
    if (const std::optional<QString> running = teams::runningSeasonId(*team)) {
      platform::async::Task<std::vector<RosterEntry>> reading = teams::carriedRosterEntries(trusted, teamId, *running);
      entries = co_await reading;
    }
    platform::async::Task<QString> starting =
        teams::addTeamSeasonStart(trusted, writes, *team, name, std::move(entries), now);
    // Awaited inside the loop, so one team's start is finished before the next team is read.
    co_await starting;
  }
  co_await writes.commit();
}

}  // namespace qv::backend::leagues
