#pragma once

namespace qv::platform::docdb {
class Rules;
}

namespace qv::backend::leagues {

// The access rules of organizations/**. A league and everything under it is
// read by its owner and admins; the league document also by the members of
// its teams (the team side shows its name, mark and demo state); anyone may
// read their own admin record, present or not. Clients write only what the
// league screens write directly (the league's name, sport, time zone and
// colour; announcement drafts within the editor's limits; divisions and
// their teams), as an admin of the league; every other league change goes
// through a callable. A team's copies of its league's announcements
// (teams/{teamId}/leagueAnnouncements) are read by its members and its
// league's admins and written by the backend alone.
void addLeagueRules(platform::docdb::Rules& rules);

}  // namespace qv::backend::leagues
