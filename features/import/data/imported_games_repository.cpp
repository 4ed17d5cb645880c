/*
 * Writes imported games to a season's events collection in batches, committed one after another.
 * All the games of one call share an import id and the total count, whichever batch they fall in.
 * Batches already committed stay in place when a later one fails, and the error then tells how far
 * the import got.
 */
#include "features/import/data/imported_games_repository.h"

#include <algorithm>

#include "core/records/record.h"
#include "features/schedule/models/schedule_paths.h"
#include "features/teams/data/team_references.h"
#include "platform/docdb/database.h"
#include "platform/docdb/write_batch.h"

namespace qv::importing {

namespace docdb = platform::docdb;

PartialGamesImportError::PartialGamesImportError(int added, int total, std::exception_ptr cause)
    : std::runtime_error("only " + std::to_string(added) + " of " + std::to_string(total) + " games were written"),
      m_added(added),
      m_total(total),
      m_cause(std::move(cause)) {}

platform::async::Task<> ImportedGamesRepository::addImportedGames(QString teamId, QString seasonId,
                                                                  std::vector<schedule::TeamEvent> events) const {
  const docdb::CollectionReference collection = teams::seasonDocument(*m_database, teamId, seasonId)
                                                    .raw()
                                                    .collection(QString::fromLatin1(schedule::kEventsCollection));
  // Creates a document reference only for its fresh id; nothing is stored under it.
  const QString batchId = collection.doc().id();
  const int total = static_cast<int>(events.size());
  int written = 0;
  while (written < total) {
    // The last batch may be shorter: with 5 games and a limit of 2, the ends would be 2, 4 and 5.
    const int end = std::min(total, written + kGamesPerBatch);
    docdb::WriteBatch batch = m_database->batch();
    for (int i = written; i < end; ++i) {
      docdb::Map data = core::toData(events[static_cast<std::size_t>(i)]);
      data.insert_or_assign(QStringLiteral("importBatchId"), batchId);
      data.insert_or_assign(QStringLiteral("importCount"), total);
      batch.set(collection.doc(), std::move(data));
    }
    std::exception_ptr failure;
    try {
      co_await batch.commit();
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      // If the first batch fails, the original error passes through unchanged, as no earlier batch
      // was committed.
      if (written == 0) std::rethrow_exception(failure);
      throw PartialGamesImportError(written, total, failure);
    }
    // Moves on only after a successful commit, so the count in the error covers committed games
    // alone.
    written = end;
  }
}

}  // namespace qv::importing
