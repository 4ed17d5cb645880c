/*
 * Streams the teams of one chunk of ids, from a single query while that works and from one
 * listener per id after it fails. A shared Chunk holds the sink and whichever subscription is
 * current; the returned subscription owns it, and the query callbacks reach it weakly. A failure
 * to build the query, an error from it and a snapshot that cannot be read all lead to fallBack.
 * From there combineLatestLists joins the single teams, which works because each of them answers
 * with a list even when its team is missing or broken.
 */
#include "features/teams/state/my_teams/teams_chunk_stream.h"

#include <memory>

#include "core/log/app_logger.h"
#include "features/teams/data/team_references.h"
#include "features/teams/state/my_teams/combine_latest_lists.h"
#include "platform/state/async_value.h"

namespace qv::teams {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

using Teams = std::vector<Team>;

const QString kFallbackWarning = QStringLiteral("[myTeams] batch read failed, reading teams one by one");

// Every id goes through the checked reference first: an id that is not a
// single segment fails the query instead of matching a path.
docdb::TypedQuery<Team> chunkQuery(docdb::Database& database, const QList<QString>& ids) {
  docdb::Array values;
  values.reserve(static_cast<size_t>(ids.size()));
  for (const QString& id : ids) values.emplace_back(teamDocument(database, id).id());
  return teamsCollection(database).where(docdb::FieldPath::documentId(), docdb::FilterOp::In, std::move(values));
}

// One team as a list of it, or an empty list for anything else.
async::Stream<Teams> watchOneTeam(docdb::Database& database, const QString& id) {
  // The lambda runs on listening, after this call has returned, so it keeps a pointer to the
  // database and its own copy of the id.
  return async::Stream<Teams>([database = &database, id](async::Sink<Teams> sink) {
    std::optional<docdb::TypedDocumentReference<Team>> document;
    try {
      document.emplace(teamDocument(*database, id));
    } catch (...) {
      // An empty list rather than silence: combineLatestLists emits nothing until every source has
      // delivered, so one silent id would hold back the whole chunk.
      sink.add({});
      return async::Subscription();
    }
    return document->snapshots().listen(
        [sink](const docdb::TypedDocumentSnapshot<Team>& snapshot) {
          std::optional<Team> team;
          try {
            // Decoding may throw; that costs this team its place and leaves its listener running,
            // so a later readable snapshot brings it back.
            team = snapshot.data();
          } catch (...) {
            sink.add({});
            return;
          }
          sink.add(team ? Teams{*team} : Teams{});
        },
        [sink](std::exception_ptr) { sink.add({}); });
  });
}

async::Stream<Teams> watchTeamsOneByOne(docdb::Database& database, const QList<QString>& ids) {
  std::vector<async::Stream<Teams>> perTeam;
  for (const QString& id : ids) perTeam.push_back(watchOneTeam(database, id));
  return combineLatestLists(std::move(perTeam));
}

// Follows the query until it fails, then the one-by-one listeners.
struct Chunk {
  docdb::Database* database;
  QList<QString> ids;
  core::AppLogger* logger;
  async::Sink<Teams> sink;
  // The query's subscription at first, the joined per-team one after fallBack.
  async::Subscription current;

  void fallBack(std::exception_ptr error) {
    logger->logWarning(kFallbackWarning, error, platform::state::captureStackTrace());
    // The new callbacks capture a copy of the sink, so they depend neither on this Chunk nor on
    // its lifetime.
    const async::Sink<Teams> out = sink;
    current = watchTeamsOneByOne(*database, ids)
                  .listen([out](const Teams& teams) { out.add(teams); },
                          [out](std::exception_ptr failure) { out.addError(failure); }, [out] { out.close(); });
  }
};

}  // namespace

async::Stream<Teams> watchTeamsChunk(docdb::Database& database, QList<QString> ids, core::AppLogger& logger) {
  return async::Stream<Teams>([database = &database, ids, logger = &logger](async::Sink<Teams> sink) {
    auto chunk = std::make_shared<Chunk>(Chunk{database, ids, logger, sink, {}});
    std::weak_ptr<Chunk> weak = chunk;
    try {
      // Building the query can already throw, when an id is refused by the checked reference; the
      // outer catch then falls back before any query has run.
      const docdb::TypedQuery<Team> query = chunkQuery(*database, ids);
      chunk->current = query.snapshots().listen(
          [weak](const docdb::TypedQuerySnapshot<Team>& snapshot) {
            const auto state = weak.lock();
            if (!state) return;
            // Only the decoding sits inside the try. An exception from sink.add is thus not taken
            // for an unreadable snapshot.
            std::optional<Teams> teams;
            try {
              teams = snapshot.records();
            } catch (...) {
              state->fallBack(std::current_exception());
              return;
            }
            state->sink.add(*teams);
          },
          [weak](std::exception_ptr error) {
            if (const auto state = weak.lock()) state->fallBack(std::move(error));
          });
    } catch (...) {
      chunk->fallBack(std::current_exception());
    }
    // Reads current at the time of cancelling, so it stops the per-team listeners if the chunk has
    // fallen back by then.
    return async::Subscription([chunk] { chunk->current.cancel(); });
  });
}

}  // namespace qv::teams
