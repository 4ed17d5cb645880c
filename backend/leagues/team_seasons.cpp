#include "backend/leagues/team_seasons.h"

#include <exception>
#include <vector>

#include "backend/leagues/batch_series.h"
#include "backend/teams/team_documents.h"
#include "backend/teams/team_reads.h"
#include "core/records/record.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/season.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::leagues {

namespace {

namespace docdb = platform::docdb;
using qv::teams::RosterEntry;
using qv::teams::Team;

// The running season's active entries; none without a readable season.
platform::async::Task<std::vector<RosterEntry>> activeEntries(docdb::Database& trusted, QString teamId, Team team) {
  std::vector<RosterEntry> entries;
  const std::optional<QString> seasonId = teams::runningSeasonId(team);
  if (!seasonId) co_return entries;
  const docdb::CollectionReference roster = teams::teamDocument(trusted, teamId)
                                                .collection(QString::fromLatin1(qv::teams::kSeasonsCollection))
                                                .doc(*seasonId)
                                                .collection(QString::fromLatin1(qv::teams::kRosterEntriesCollection));
  const docdb::QuerySnapshot read = co_await roster.get();
  for (const docdb::DocumentSnapshot& snapshot : read.docs()) {
    try {
      RosterEntry entry = core::fromData<RosterEntry>(snapshot.data());
      if (entry.active && entry.uid == snapshot.id()) entries.push_back(std::move(entry));
    } catch (const std::exception&) {
      // An entry that does not read is left behind with its season.
    }
  }
  co_return entries;
}

}  // namespace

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
    if (!replaceRunning && teams::runningSeasonId(*team)) continue;
    platform::async::Task<std::vector<RosterEntry>> reading = activeEntries(trusted, teamId, *team);
    const std::vector<RosterEntry> entries = co_await reading;
    co_await writes.makeRoom(2 + entries.size());
    const docdb::DocumentReference season =
        teamRef.collection(QString::fromLatin1(qv::teams::kSeasonsCollection)).doc();
    writes.batch().set(season, core::toData(qv::teams::Season{.name = name, .createdAt = now}));
    writes.batch().update(teamRef, {{QStringLiteral("currentSeasonId"), season.id()}});
    for (const RosterEntry& entry : entries) {
      writes.batch().set(teams::rosterEntryDocument(trusted, teamId, season.id(), entry.uid), core::toData(entry));
    }
  }
  co_await writes.commit();
}

}  // namespace qv::backend::leagues
