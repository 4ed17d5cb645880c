/*
 * Gathers checked-in writes and passes them on as a single commit, to the remote side if the
 * database has one and otherwise to the local engine's commit group. The set, update and delete
 * calls only queue; content is not validated here.
 */
#include "platform/docdb/write_batch.h"

#include "platform/docdb/commit_group.h"
#include "platform/docdb/database.h"
#include "platform/docdb/engine.h"
#include "platform/docdb/remote_documents.h"

namespace qv::platform::docdb {

WriteBatch::WriteBatch(std::shared_ptr<Database> database) : m_database(std::move(database)) {}

void WriteBatch::add(WriteOp op) {
  if (m_committed) throw DocDbError(ErrorCode::FailedPrecondition, QStringLiteral("The batch was already committed"));
  m_ops.push_back(std::move(op));
}

WriteBatch& WriteBatch::set(const DocumentReference& ref, Map data, SetOptions options) {
  add(makeSetOp(ref.path(), std::move(data), options));
  return *this;
}

WriteBatch& WriteBatch::update(const DocumentReference& ref, FieldUpdates fields) {
  add(makeUpdateOp(ref.path(), std::move(fields)));
  return *this;
}

WriteBatch& WriteBatch::deleteDocument(const DocumentReference& ref) {
  add(makeDeleteOp(ref.path()));
  return *this;
}

async::Task<> WriteBatch::commit() {
  if (m_committed) throw DocDbError(ErrorCode::FailedPrecondition, QStringLiteral("The batch was already committed"));
  // 500 writes pass and 501 throw. The batch is not yet marked committed at this point.
  if (m_ops.size() > kMaxWrites)
    throw DocDbError(ErrorCode::InvalidArgument, QStringLiteral("A batch holds at most 500 writes"));
  // Set before the first suspension, so a second commit or a late write is refused while this one
  // is still under way, and also after it fails.
  m_committed = true;
  if (RemoteDocuments* remote = m_database->remote()) {
    std::vector<ReadRecord> noReads;
    co_await remote->commit(std::move(m_ops), std::move(noReads));
    co_return;
  }
  // The batch may be gone when the group answers: the commit holds the database.
  std::shared_ptr<Database> database = m_database;
  PendingCommit commit{std::move(m_ops), database->caller(), {}};
  co_await database->engine().group().commit(std::move(commit));
}

}  // namespace qv::platform::docdb
