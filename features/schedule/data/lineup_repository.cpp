/*
 * Streams, edits and publishes the one lineup document kept below an event. Both writes go through
 * the same stamping step, so they overlap only in who wrote last and when. The watch wraps the raw
 * snapshot stream and turns each outcome into a lineup, nothing or an error. The database pointer
 * is borrowed and must outlive the repository.
 */
#include "features/schedule/data/lineup_repository.h"

#include "core/records/record.h"
#include "features/schedule/models/lineup_paths.h"
#include "features/schedule/models/schedule_paths.h"
#include "features/teams/data/team_references.h"
#include "platform/docdb/error.h"
#include "platform/docdb/snapshot.h"

namespace qv::schedule {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

// An exception_ptr cannot be inspected directly, so it is rethrown and caught by type. It must not
// be null, since rethrowing a null one is undefined.
bool isRefusedRead(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const docdb::DocDbError& refused) {
    return refused.code() == docdb::ErrorCode::PermissionDenied;
  } catch (...) {
    return false;
  }
}

// Overwrites either stamp if the map already has it. The time is a placeholder that the database
// fills in on writing, so the device's clock plays no part.
docdb::Map stamped(docdb::Map fields, const QString& uid) {
  fields.insert_or_assign(QStringLiteral("updatedBy"), uid);
  fields.insert_or_assign(QStringLiteral("updatedAt"), docdb::FieldValue::serverTimestamp());
  return fields;
}

}  // namespace

docdb::DocumentReference LineupRepository::lineupDocument(const QString& teamId, const QString& seasonId,
                                                          const QString& eventId) const {
  return teams::seasonDocument(*m_database, teamId, seasonId)
      .raw()
      .collection(QString::fromLatin1(kEventsCollection))
      .doc(eventId)
      .collection(QString::fromLatin1(kLineupsCollection))
      .doc(QString::fromLatin1(kLineupDocumentId));
}

async::Stream<std::optional<Lineup>> LineupRepository::watchLineup(const QString& teamId, const QString& seasonId,
                                                                   const QString& eventId) const {
  const async::Stream<docdb::DocumentSnapshot> snapshots = lineupDocument(teamId, seasonId, eventId).snapshots();
  // The source stream is captured by value because this lambda can run after watchLineup has
  // returned.
  return async::Stream<std::optional<Lineup>>([snapshots](async::Sink<std::optional<Lineup>> sink) {
    return snapshots.listen(
        [sink](const docdb::DocumentSnapshot& snapshot) {
          if (!snapshot.exists()) {
            sink.add(std::nullopt);
            return;
          }
          std::optional<Lineup> lineup;
          // A document that cannot be converted becomes an error on the stream. The sink stays
          // open, so a later readable snapshot can still be delivered.
          try {
            lineup = core::fromData<Lineup>(snapshot.data());
          } catch (...) {
            sink.addError(std::current_exception());
            return;
          }
          sink.add(lineup);
        },
        [sink](std::exception_ptr error) {
          // A listener cannot tell a refused read from a missing document: both arrive as nullopt.
          if (isRefusedRead(error)) {
            sink.add(std::nullopt);
          } else {
            sink.addError(std::move(error));
          }
        },
        [sink] { sink.close(); });
  });
}

async::Task<> LineupRepository::saveAssignments(QString teamId, QString seasonId, QString eventId, LineupPatch patch,
                                                QString uid) const {
  docdb::Map assignments;
  for (const auto& [key, placed] : patch) {
    // An emptied slot needs an explicit delete marker, since a key merely left out of a merge
    // keeps its old player. A patch {a: u1, b: none} sets a, removes b and leaves c alone.
    assignments.insert_or_assign(key, placed ? docdb::Value(*placed) : docdb::FieldValue::deleteField());
  }
  docdb::Map fields = stamped({{QStringLiteral("assignments"), std::move(assignments)}}, uid);
  const docdb::DocumentReference document = lineupDocument(teamId, seasonId, eventId);
  const docdb::SetOptions merge = docdb::SetOptions::mergeAll();
  co_await document.set(std::move(fields), merge);
}

async::Task<> LineupRepository::publishLineup(QString teamId, QString seasonId, QString eventId, QString uid) const {
  // Publishing again keeps the status and only renews the stamps.
  docdb::Map fields = stamped({{QStringLiteral("status"), core::enumName(LineupStatus::published)}}, uid);
  const docdb::DocumentReference document = lineupDocument(teamId, seasonId, eventId);
  const docdb::SetOptions merge = docdb::SetOptions::mergeAll();
  co_await document.set(std::move(fields), merge);
}

}  // namespace qv::schedule
