#pragma once

#include <QString>
#include <optional>

#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::teams {

// The name a new member shows under: the displayName of users/{uid}, none
// when it is missing or blank.
platform::async::Task<std::optional<QString>> storedDisplayName(platform::docdb::Database& trusted, QString uid);

}  // namespace qv::backend::teams
