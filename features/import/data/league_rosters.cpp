/*
 * Gathers the rows of a league's roster export from the document database in two rounds of reads.
 * leagueRosterRows makes one teamRosterRows task per team that has an id, awaits them together and
 * flattens the results. Only then does it know the uids, which it passes to one e-mail lookup
 * whose answers are filled into the finished rows. Rows from teamRosterRows on its own therefore
 * carry no e-mail.
 */
#include "features/import/data/league_rosters.h"

#include <map>

#include "features/leagues/data/organization_repository.h"
#include "features/teams/data/team_references.h"
#include "platform/docdb/database.h"

namespace qv::importing {

namespace async = platform::async;
namespace docdb = platform::docdb;

// The team is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle once the caller moves on during a co_await.
async::Task<std::vector<RosterExportRow>> LeagueRosters::teamRosterRows(teams::Team team) const {
  const QString teamId = team.id.value_or(QString());
  std::vector<RosterExportRow> rows;
  if (team.currentSeasonId) {
    const docdb::TypedQuerySnapshot<teams::RosterEntry> snapshot =
        co_await teams::rosterEntriesCollection(*m_database, teamId, *team.currentSeasonId).get();
    for (const teams::RosterEntry& entry : snapshot.records()) {
      rows.push_back({.uid = entry.uid,
                      .playerName = entry.displayName.value_or(QString()),
                      .teamName = team.name,
                      .jerseyNumber = entry.jerseyNumber ? QString::number(*entry.jerseyNumber) : QString(),
                      .position = entry.position.value_or(QString())});
    }
    // Past this point rows is still empty, so roster entries and members never mix in one team's
    // result.
    if (!rows.empty()) co_return rows;
  }
  const std::vector<leagues::TeamMemberWithId> members =
      co_await leagues::OrganizationRepository(*m_database).teamMembersWithIds(teamId);
  for (const leagues::TeamMemberWithId& member : members) {
    rows.push_back(
        {.uid = member.uid, .playerName = member.member.displayName.value_or(QString()), .teamName = team.name});
  }
  co_return rows;
}

async::Task<std::vector<RosterExportRow>> LeagueRosters::leagueRosterRows(std::vector<teams::Team> teams) const {
  std::vector<async::Task<std::vector<RosterExportRow>>> reads;
  for (teams::Team& team : teams) {
    // The id is checked before the move, and the moved-from team is not read again.
    if (team.id) reads.push_back(teamRosterRows(std::move(team)));
  }
  const std::vector<std::vector<RosterExportRow>> perTeam = co_await async::whenAll(std::move(reads));
  std::vector<RosterExportRow> rows;
  QList<QString> uids;
  for (const std::vector<RosterExportRow>& team : perTeam) {
    for (const RosterExportRow& row : team) {
      rows.push_back(row);
      // A player on two teams is listed twice here; the lookup below goes by uid, so both rows get
      // the e-mail.
      uids << row.uid;
    }
  }
  const std::map<QString, QString> emails =
      co_await leagues::OrganizationRepository(*m_database).emailsByUid(std::move(uids));
  for (RosterExportRow& row : rows) {
    // A uid without an answer keeps email as nullopt; the row itself stays.
    if (const auto found = emails.find(row.uid); found != emails.end()) row.email = found->second;
  }
  co_return rows;
}

}  // namespace qv::importing
