/*
 * Turns one admin action into a document of the league's activity log and queues it on the batch
 * or transaction the caller is already filling. Nothing is committed here, so the entry waits for
 * the caller's own commit. Both overloads build the data before they touch the caller's writes,
 * which means an unknown action throws with nothing queued.
 */
#include "backend/leagues/audit_log.h"

#include <chrono>
#include <stdexcept>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/org_audit_entry.h"
#include "platform/async/clock.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/transaction.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

namespace {

namespace docdb = platform::docdb;

docdb::Map entryData(platform::async::Clock& clock, const AuditEntryFields& fields) {
  if (fields.action == qv::leagues::OrgAuditAction::unknown) {
    throw std::logic_error("an audit entry needs a known action");
  }
  // The cast drops anything finer than a microsecond: 1.2345678 seconds since the epoch becomes
  // 1234567 microseconds.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch());
  const qv::leagues::OrgAuditEntry entry{
      .actorUid = fields.actorUid,
      .actorName = fields.actorName,
      .action = fields.action,
      .targetName = fields.targetName,
      .targetId = fields.targetId,
      .createdAt = core::DateTime::fromMicrosecondsSinceEpoch(micros.count()),
  };
  return core::toData(entry);
}

// Calling doc() without an id names a new document each time, so two entries for the same action
// stand side by side and neither replaces the other.
docdb::DocumentReference newEntry(docdb::Database& trusted, const QString& orgId) {
  return trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection))
      .doc(orgId)
      .collection(QString::fromLatin1(qv::leagues::kAuditLogCollection))
      .doc();
}

}  // namespace

void addAuditEntry(docdb::Database& trusted, docdb::WriteBatch& batch, platform::async::Clock& clock,
                   const QString& orgId, const AuditEntryFields& fields) {
  docdb::Map data = entryData(clock, fields);
  batch.set(newEntry(trusted, orgId), std::move(data));
}

void addAuditEntry(docdb::Database& trusted, docdb::Transaction& transaction, platform::async::Clock& clock,
                   const QString& orgId, const AuditEntryFields& fields) {
  docdb::Map data = entryData(clock, fields);
  transaction.set(newEntry(trusted, orgId), std::move(data));
}

}  // namespace qv::backend::leagues
