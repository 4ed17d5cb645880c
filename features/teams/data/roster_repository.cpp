#include "features/teams/data/roster_repository.h"

#include "features/teams/data/team_references.h"

namespace qv::teams {

platform::async::Stream<std::vector<RosterEntry>> RosterRepository::watchRosterEntries(const QString& teamId,
                                                                                       const QString& seasonId) const {
  return rosterEntriesCollection(*m_database, teamId, seasonId)
      .snapshots()
      .map([](const platform::docdb::TypedQuerySnapshot<RosterEntry>& snapshot) { return snapshot.records(); });
}

}  // namespace qv::teams
