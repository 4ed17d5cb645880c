#pragma once

#include <QString>
#include <optional>

#include "core/time/date_time.h"
#include "features/leagues/models/org_admin.h"
#include "platform/docdb/document_reference.h"

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::docdb {
class Database;
class DocumentSnapshot;
}  // namespace qv::platform::docdb

namespace qv::backend::leagues {

// The clock's time as a stored date and time.
core::DateTime timeNow(platform::async::Clock& clock);
// organizations/{orgId}/admins/{uid}; `uid` must already be a checked id.
platform::docdb::DocumentReference adminDocument(platform::docdb::Database& trusted, const QString& orgId,
                                                 const QString& uid);
// users/{uid}.
platform::docdb::DocumentReference userDocument(platform::docdb::Database& trusted, const QString& uid);
// The admin record as stored, none when it is missing, does not read, or
// its stored uid is not its document id (such a record names nobody).
std::optional<qv::leagues::OrgAdmin> readAdmin(const platform::docdb::DocumentSnapshot& snapshot);

}  // namespace qv::backend::leagues
