#pragma once

#include <QString>

#include "features/teams/models/team_member.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::dues {

// The caller's member record when they manage the team (admin or coach);
// FunctionsException "permission-denied" otherwise.
platform::async::Task<qv::teams::TeamMember> requireManager(platform::docdb::Database& trusted, QString teamId,
                                                            QString uid);
// FunctionsException "invalid-argument" with this message.
[[noreturn]] void refuseArgument(const QString& message);

}  // namespace qv::backend::dues
