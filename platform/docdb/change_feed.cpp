/*
 * Turns the engine's change listener into a stream. The caller is checked at the call itself,
 * while the listener is registered only when the stream's function runs, and the id it returns
 * lets the subscription remove it again.
 */
#include "platform/docdb/change_feed.h"

#include <memory>

#include "platform/docdb/database.h"
#include "platform/docdb/engine.h"
#include "platform/docdb/error.h"
#include "platform/docdb/resource_path.h"

namespace qv::platform::docdb {

async::Stream<std::vector<QString>> changedPaths(Database& trusted, const QString& collectionId) {
  paths::checkId(collectionId);
  if (!trusted.caller().trusted || trusted.remote())
    throw DocDbError(ErrorCode::PermissionDenied, QStringLiteral("Only the backend follows changes"));
  // The engine outlives no session; the stream holds the session, not the engine.
  return async::Stream<std::vector<QString>>([session = std::weak_ptr<Database>(trusted.shared_from_this()),
                                              collectionId](async::Sink<std::vector<QString>> sink) {
    const std::shared_ptr<Database> alive = session.lock();
    // With the session gone there is no engine to listen to: the subscription is empty, and the
    // sink gets neither paths nor an error.
    if (!alive) return async::Subscription();
    const quint64 id = alive->engine().listenChanges(
        collectionId, [sink](const std::vector<QString>& written) { sink.add(written); },
        [sink](std::exception_ptr error) { sink.addError(std::move(error)); });
    return async::Subscription([session, id] {
      // Locked anew, because the session may have ended since listening began.
      if (const std::shared_ptr<Database> still = session.lock()) still->engine().unlisten(id);
    });
  });
}

}  // namespace qv::platform::docdb
