#pragma once

#include <QString>

#include "core/time/date_time.h"
#include "platform/docdb/document_reference.h"

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::docdb {
class CollectionReference;
class Database;
}  // namespace qv::platform::docdb

namespace qv::backend::teams {

// The team documents the callables work on, from ids a request field check
// has already shown to be single path segments.
platform::docdb::DocumentReference teamDocument(platform::docdb::Database& trusted, const QString& teamId);
platform::docdb::DocumentReference memberDocument(platform::docdb::Database& trusted, const QString& teamId,
                                                  const QString& uid);
platform::docdb::CollectionReference membersCollection(platform::docdb::Database& trusted, const QString& teamId);
platform::docdb::CollectionReference invitesCollection(platform::docdb::Database& trusted, const QString& teamId);
platform::docdb::DocumentReference rosterEntryDocument(platform::docdb::Database& trusted, const QString& teamId,
                                                       const QString& seasonId, const QString& uid);
platform::docdb::DocumentReference userDocument(platform::docdb::Database& trusted, const QString& uid);
platform::docdb::DocumentReference leagueDocument(platform::docdb::Database& trusted, const QString& orgId);

// The backend clock's present as a stored date-time.
core::DateTime nowOf(const platform::async::Clock& clock);

}  // namespace qv::backend::teams
