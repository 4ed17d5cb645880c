#pragma once

#include <QString>
#include <vector>

#include "platform/async/clock.h"
#include "platform/async/task.h"
#include "platform/docdb/engine.h"

namespace qv::platform::remote {
class Channel;
}

namespace qv::platform::docdb {

// A database's accesses sent to the backend server over the app's
// connection, as the signed-in user (the connection carries the ID token);
// the server applies its access rules. Failures arrive as DocDbError.
class RemoteDocuments {
 public:
  // How long a write keeps being re-sent while the server cannot be reached.
  static constexpr std::chrono::milliseconds kWriteDeadline{30'000};

  RemoteDocuments(remote::Channel& channel, async::Clock& clock);

  async::Task<DocumentPtr> getDocument(QString path);
  async::Task<std::vector<DocumentPtr>> runQuery(QuerySpec shape);
  async::Task<std::vector<DocumentPtr>> listCollection(QString collectionPath);
  async::Task<std::vector<DocumentPtr>> search(QString collectionPath, QString text, int limit);
  // The write goes with an id of its own and is sent again under the same id
  // while the connection is down; the server applies an id once, so a write
  // whose answer was lost is never applied twice.
  async::Task<> commit(std::vector<WriteOp> ops, std::vector<ReadRecord> reads);
  async::Task<> recursiveDelete(QString documentPath);

  // Live listeners: the server's snapshots as they come, a fresh one after
  // every reconnection and every change of the signed-in user.
  quint64 listenDocument(const QString& path, DocumentCallback onData, ErrorCallback onError);
  quint64 listenQuery(const QuerySpec& shape, QueryCallback onData, ErrorCallback onError);
  void unlisten(quint64 id);
  void identityChanged();

 private:
  // `op` is a literal: it outlives the call.
  async::Task<QCborMap> call(const char* op, QCborMap body);
  QString nextWriteId();

  remote::Channel& m_channel;
  async::Clock& m_clock;
  // Write ids: this client's random prefix and a count, so they repeat
  // across no clients or restarts and a write reads no randomness of its own
  // (each read of the system's is a system call).
  QString m_writeIdPrefix;
  quint64 m_writeCount = 0;
};

}  // namespace qv::platform::docdb
