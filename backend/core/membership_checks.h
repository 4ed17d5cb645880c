#pragma once

#include <QString>
#include <QStringList>

#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::backend {

inline const QStringList kTeamStaffRoles{"admin", "coach", "captain"};
inline const QStringList kTeamManagerRoles{"admin", "coach"};

// The caller's role on the team, from teams/{teamId}/members/{uid} (a role
// the app does not know reads as "player"). Fails FunctionsException
// "permission-denied" when the caller is no member or the role is not among
// `roles` (any member when empty); a team id that cannot name a document
// (reserved, malformed, not well-formed text) is "permission-denied" too,
// never "internal". `trusted`: the backend's database session.
platform::async::Task<QString> requireTeamRole(platform::docdb::Database& trusted, QString teamId, QString uid,
                                               QStringList roles = {});

}  // namespace qv::backend
