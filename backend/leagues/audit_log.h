#pragma once

#include <QString>
#include <optional>

#include "features/leagues/models/league_enums.h"

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::docdb {
class Database;
class Transaction;
class WriteBatch;
}  // namespace qv::platform::docdb

namespace qv::backend::leagues {

// What one admin action records in the league's activity log.
struct AuditEntryFields {
  QString actorUid;
  std::optional<QString> actorName;
  qv::leagues::OrgAuditAction action = qv::leagues::OrgAuditAction::unknown;
  std::optional<QString> targetName;
  std::optional<QString> targetId;
};

// Adds the entry to `batch` as a new document of
// organizations/{orgId}/auditLog, stamped with the clock's time, so it lands
// with the action's own writes or not at all. `unknown` is what a reader
// makes of an action it does not know and is never written: std::logic_error.
void addAuditEntry(platform::docdb::Database& trusted, platform::docdb::WriteBatch& batch,
                   platform::async::Clock& clock, const QString& orgId, const AuditEntryFields& fields);
// The same as a write of `transaction`.
void addAuditEntry(platform::docdb::Database& trusted, platform::docdb::Transaction& transaction,
                   platform::async::Clock& clock, const QString& orgId, const AuditEntryFields& fields);

}  // namespace qv::backend::leagues
