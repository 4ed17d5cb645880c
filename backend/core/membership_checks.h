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
inline const QStringList kOrgAdminRoles{"owner", "admin"};

// The caller's role on the team, from teams/{teamId}/members/{uid} (a role
// the app does not know reads as "player"). Fails FunctionsException
// "permission-denied" when the caller is no member or the role is not among
// `roles` (any member when empty); a team id that cannot name a document
// (reserved, malformed, not well-formed text) is "permission-denied" too,
// never "internal". `trusted`: the backend's database session.
platform::async::Task<QString> requireTeamRole(platform::docdb::Database& trusted, QString teamId, QString uid,
                                               QStringList roles = {});

// The caller's role in the league, from organizations/{orgId}/admins/{uid};
// "permission-denied" unless it is one of `roles`.
platform::async::Task<QString> requireOrgRole(platform::docdb::Database& trusted, QString orgId, QString uid,
                                              QStringList roles = kOrgAdminRoles);

}  // namespace qv::backend
