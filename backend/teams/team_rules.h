#pragma once

#include <optional>

#include "features/teams/models/team_role.h"

namespace qv::platform::docdb {
struct AccessRequest;
class Rules;
}  // namespace qv::platform::docdb

namespace qv::backend::teams {

// The access rules of teams/** by the role tables: members read their team;
// the team's details are the admins', its jersey the staff's, its running
// season the managers'; roles change directly only downwards to captain or
// player, by an admin or by a coach over a non-admin; roster entries are the
// player's own or a manager's; events and each event's one lineup
// document ("current", in a shape that reads) the staff's, drafts unseen by
// the others; an RSVP and an unread document only the caller's
// own. Invites and memberships are written by the callables alone.
void addTeamRules(platform::docdb::Rules& rules);

// The caller's role on the team the rule's {teamId} names, from
// teams/{teamId}/members/{uid}: none signed out, without a membership, or
// when the member document does not read as the caller's. Other features'
// rules over a team's documents decide by it too.
std::optional<qv::teams::TeamRole> callerTeamRole(const platform::docdb::AccessRequest& request);

}  // namespace qv::backend::teams
