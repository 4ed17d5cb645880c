#pragma once

#include <QString>
#include <optional>

#include "features/schedule/models/lineup.h"
#include "platform/async/stream.h"
#include "platform/async/task.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"

namespace qv::schedule {

// An event's lineup document, read and written as a plain map. Every write
// is a set-with-merge, so only the keys named change: two staff members
// placing players on different slots do not overwrite each other.
class LineupRepository {
 public:
  explicit LineupRepository(platform::docdb::Database& database) : m_database(&database) {}

  platform::docdb::DocumentReference lineupDocument(const QString& teamId, const QString& seasonId,
                                                    const QString& eventId) const;
  // None without a document, and when the rules refuse the read (a draft
  // shown only to staff); every other failure arrives as an error.
  platform::async::Stream<std::optional<Lineup>> watchLineup(const QString& teamId, const QString& seasonId,
                                                             const QString& eventId) const;
  // The patch's slots set or deleted, stamped with the writer and the
  // server's time. The status is never written here.
  platform::async::Task<> saveAssignments(QString teamId, QString seasonId, QString eventId, LineupPatch patch,
                                          QString uid) const;
  // Marks the lineup shared; the assignments stay as they are.
  platform::async::Task<> publishLineup(QString teamId, QString seasonId, QString eventId, QString uid) const;

  bool operator==(const LineupRepository&) const = default;

 private:
  platform::docdb::Database* m_database;
};

}  // namespace qv::schedule
