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
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

void addAuditEntry(platform::docdb::Database& trusted, platform::docdb::WriteBatch& batch,
                   platform::async::Clock& clock, const QString& orgId, const AuditEntryFields& fields) {
  if (fields.action == qv::leagues::OrgAuditAction::unknown) {
    throw std::logic_error("an audit entry needs a known action");
  }
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch());
  const qv::leagues::OrgAuditEntry entry{
      .actorUid = fields.actorUid,
      .actorName = fields.actorName,
      .action = fields.action,
      .targetName = fields.targetName,
      .targetId = fields.targetId,
      .createdAt = core::DateTime::fromMicrosecondsSinceEpoch(micros.count()),
  };
  const platform::docdb::DocumentReference document =
      trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection))
          .doc(orgId)
          .collection(QString::fromLatin1(qv::leagues::kAuditLogCollection))
          .doc();
  batch.set(document, core::toData(entry));
}

}  // namespace qv::backend::leagues
