#pragma once

#include <QString>
#include <vector>

#include "platform/async/stream.h"

namespace qv::platform::docdb {

class Database;

// For a trusted session only ("permission-denied" otherwise): for each
// commit, the paths it created, changed or deleted in every collection with
// this id (Engine::listenChanges). What following costs is what a commit
// writes, not what the collections hold.
async::Stream<std::vector<QString>> changedPaths(Database& trusted, const QString& collectionId);

}  // namespace qv::platform::docdb
