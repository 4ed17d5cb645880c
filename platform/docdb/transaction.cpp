/*
 * Buffers one transaction attempt. get() fetches through the remote or the local engine and
 * records what it saw, the write methods append operations, and commit() hands both lists over
 * together for the conflict check.
 */
#include "platform/docdb/transaction.h"

#include "platform/docdb/commit_group.h"
#include "platform/docdb/database.h"
#include "platform/docdb/engine.h"
#include "platform/docdb/remote_documents.h"

namespace qv::platform::docdb {

Transaction::Transaction(std::shared_ptr<Database> database) : m_database(std::move(database)) {}

async::Task<DocumentSnapshot> Transaction::get(const DocumentReference& ref) {
  if (!m_ops.empty())
    throw DocDbError(ErrorCode::InvalidArgument, QStringLiteral("A transaction reads before it writes"));
  // Copied because the coroutine may suspend below, and the caller's reference need not outlive
  // that.
  DocumentReference target = ref;
  DocumentPtr doc;
  if (RemoteDocuments* remote = m_database->remote()) {
    const QString path = target.path();
    doc = co_await remote->getDocument(path);
  } else {
    doc = m_database->engine().getDocument(target.path(), m_database->caller());
  }
  // A missing document is recorded too, as no data, so its later creation counts as a change. The
  // data is copied before doc is moved away below.
  m_reads.push_back(ReadRecord{target.path(), doc ? std::optional<Map>(doc->data) : std::nullopt});
  co_return DocumentSnapshot(target, std::move(doc));
}

Transaction& Transaction::set(const DocumentReference& ref, Map data, SetOptions options) {
  m_ops.push_back(makeSetOp(ref.path(), std::move(data), options));
  return *this;
}

Transaction& Transaction::update(const DocumentReference& ref, FieldUpdates fields) {
  m_ops.push_back(makeUpdateOp(ref.path(), std::move(fields)));
  return *this;
}

Transaction& Transaction::deleteDocument(const DocumentReference& ref) {
  m_ops.push_back(makeDeleteOp(ref.path()));
  return *this;
}

async::Task<> Transaction::commit() {
  if (RemoteDocuments* remote = m_database->remote()) {
    std::vector<ReadRecord> reads = m_reads;
    co_await remote->commit(std::move(m_ops), std::move(reads));
    co_return;
  }
  // A local owner keeps the database alive until the commit ends, even if this transaction is
  // destroyed meanwhile.
  std::shared_ptr<Database> database = m_database;
  PendingCommit commit{std::move(m_ops), database->caller(), m_reads};
  co_await database->engine().group().commit(std::move(commit));
}

}  // namespace qv::platform::docdb
