#pragma once

#include <vector>

#include "features/import/exports/league_exports.h"
#include "features/teams/models/team.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::importing {

// The roster export's reads: a team's players from its current season's
// roster, or its members when that roster is empty, and the e-mails of a
// whole league's players. Any read that fails fails the whole call; a user
// document that does not read only leaves that e-mail out.
class LeagueRosters {
 public:
  explicit LeagueRosters(platform::docdb::Database& database) : m_database(&database) {}

  // Every roster entry of the current season, inactive and staff-only ones
  // too; without a season or entries, every member with an empty jersey
  // number and position. No e-mails.
  platform::async::Task<std::vector<RosterExportRow>> teamRosterRows(teams::Team team) const;
  // The teams with an id, read all at once and joined in the teams' order,
  // each row with its e-mail when the user's document gave one.
  platform::async::Task<std::vector<RosterExportRow>> leagueRosterRows(std::vector<teams::Team> teams) const;

 private:
  platform::docdb::Database* m_database;
};

}  // namespace qv::importing
