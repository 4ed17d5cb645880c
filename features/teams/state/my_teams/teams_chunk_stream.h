#pragma once

#include <QList>
#include <QString>
#include <vector>

#include "features/teams/models/team.h"
#include "platform/async/stream.h"

namespace qv::core {
class AppLogger;
}
namespace qv::platform::docdb {
class Database;
}

namespace qv::teams {

// The teams of at most 30 ids through one "in" query on the document id, in
// the database's order; ids without a team are left out. Should the query
// fail (at once or later), the warning is logged and the chunk goes on with
// one listener per id, in the chunk's order, where a team that is missing,
// does not read or fails simply drops out.
platform::async::Stream<std::vector<Team>> watchTeamsChunk(platform::docdb::Database& database, QList<QString> ids,
                                                           core::AppLogger& logger);

}  // namespace qv::teams
