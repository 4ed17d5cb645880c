/*
 * Compares the rosters of a team's two newest seasons in a single pass. A query picks the seasons,
 * their ids lead to two roster collections, and the entries, keyed by uid, go to the turnover
 * computation.
 */
#include "features/teams/data/roster_turnover_reader.h"

#include "features/teams/data/team_references.h"

namespace qv::teams {

namespace async = platform::async;
namespace docdb = platform::docdb;

async::Task<std::optional<SeasonTurnover>> readRosterTurnover(docdb::Database* database, QString teamId) {
  const auto newestTwo =
      seasonsCollection(*database, teamId).orderBy(QStringLiteral("createdAt"), docdb::Direction::Descending).limit(2);
  const docdb::TypedQuerySnapshot<Season> seasonsRead = co_await newestTwo.get();
  const std::vector<Season> seasons = seasonsRead.records();
  // Leaves before any roster is read, and guards the two indexes below.
  if (seasons.size() < 2) co_return std::nullopt;
  // The descending order puts the newest first: for createdAt 1, 2 and 3 the query yields 3, then
  // 2.
  const Season& newer = seasons[0];
  const Season& older = seasons[1];
  const auto newerCollection = rosterEntriesCollection(*database, teamId, *newer.id);
  const auto olderCollection = rosterEntriesCollection(*database, teamId, *older.id);
  async::Task<docdb::TypedQuerySnapshot<RosterEntry>> newerRead = newerCollection.get();
  async::Task<docdb::TypedQuerySnapshot<RosterEntry>> olderRead = olderCollection.get();
  const docdb::TypedQuerySnapshot<RosterEntry> newerRoster = co_await newerRead;
  const docdb::TypedQuerySnapshot<RosterEntry> olderRoster = co_await olderRead;
  const SeasonTurnover turnover{
      newer.name, older.name,
      computeRosterTurnover(rosterNamesByUid(newerRoster.records()), rosterNamesByUid(olderRoster.records()))};
  co_return turnover;
}

}  // namespace qv::teams
