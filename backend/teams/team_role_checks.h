#pragma once

#include <QList>
#include <QString>

#include "features/teams/models/team_member.h"
#include "features/teams/models/team_role.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::teams {

// The roles a member may give in an invite: an admin any, a coach all but
// admin, a captain captain or player, a player none.
QList<qv::teams::TeamRole> offerableRoles(qv::teams::TeamRole inviter);
// Whether `caller` may change the role of or remove a member holding
// `target`: admins and coaches may, except a coach over an admin.
bool mayManage(qv::teams::TeamRole caller, qv::teams::TeamRole target);
// The manager roles `caller` may promote to: an admin admin or coach, a coach coach.
QList<qv::teams::TeamRole> promotableRoles(qv::teams::TeamRole caller);

// The member record of uid on the team; FunctionsException
// "permission-denied" when there is none or it does not read.
platform::async::Task<qv::teams::TeamMember> requireTeamMember(platform::docdb::Database& trusted, QString teamId,
                                                               QString uid);

}  // namespace qv::backend::teams
