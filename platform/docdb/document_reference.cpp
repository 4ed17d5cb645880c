/*
 * Reads, writes and watches one document by its path, choosing on each call between two back ends:
 * the database's RemoteDocuments when it has one, otherwise the in-process engine. The three
 * writes each build a single WriteOp and share one commit helper, while reading and listening
 * branch for themselves. What comes back is a DocumentPtr, wrapped with a copy of the reference
 * into a DocumentSnapshot.
 */
#include "platform/docdb/document_reference.h"

#include "platform/docdb/commit_group.h"
#include "platform/docdb/database.h"
#include "platform/docdb/remote_documents.h"
#include "platform/docdb/resource_path.h"
#include "platform/docdb/session.h"

namespace qv::platform::docdb {

namespace {

// Validated before the first suspension, as the in-process commit does.
async::Task<> commitOne(std::shared_ptr<Database> database, WriteOp op) {
  // The database pointer is a by-value parameter, so this coroutine's frame keeps the database
  // alive while the commit is suspended.
  std::vector<WriteOp> ops;
  ops.push_back(std::move(op));
  if (RemoteDocuments* remote = database->remote()) {
    std::vector<ReadRecord> noReads;
    co_await remote->commit(std::move(ops), std::move(noReads));
    co_return;
  }
  // The caller is taken now, when the write is made. No reads are recorded, so the engine has
  // nothing to compare and cannot abort this write over a changed document.
  PendingCommit commit{std::move(ops), database->caller(), {}};
  co_await database->engine().group().commit(std::move(commit));
}

}  // namespace

DocumentReference::DocumentReference(std::shared_ptr<Database> database, QString path)
    : m_database(std::move(database)), m_path(paths::documentPath(path)) {}

DocumentReference::DocumentReference(std::shared_ptr<Database> database, QString path, EnginePath)
    : m_database(std::move(database)), m_path(std::move(path)) {}

QString DocumentReference::id() const { return paths::lastSegment(m_path); }

CollectionReference DocumentReference::parent() const {
  return CollectionReference(m_database, paths::parentOf(m_path));
}

CollectionReference DocumentReference::collection(const QString& relativePath) const {
  // For "teams/t1" and "members" this gives "teams/t1/members".
  return CollectionReference(m_database, m_path + QLatin1Char('/') + relativePath);
}

async::Task<DocumentSnapshot> DocumentReference::get() const {
  // A member coroutine holds only the this pointer. The copy in its frame keeps the path and
  // database usable if the reference is destroyed while the remote read is suspended.
  DocumentReference self = *this;
  if (RemoteDocuments* remote = self.m_database->remote()) {
    DocumentPtr doc = co_await remote->getDocument(self.m_path);
    co_return DocumentSnapshot(self, std::move(doc));
  }
  // The engine answers without suspending. A missing document is a null pointer and still becomes
  // a snapshot; a refused read throws.
  DocumentPtr doc = self.m_database->engine().getDocument(self.m_path, self.m_database->caller());
  co_return DocumentSnapshot(self, std::move(doc));
}

async::Stream<DocumentSnapshot> DocumentReference::snapshots() const {
  return async::Stream<DocumentSnapshot>([self = *this](async::Sink<DocumentSnapshot> sink) {
    if (RemoteDocuments* remote = self.m_database->remote()) {
      const quint64 id = remote->listenDocument(
          self.m_path, [sink, self](const DocumentPtr& doc) { sink.add(DocumentSnapshot(self, doc)); },
          [sink](std::exception_ptr error) { sink.addError(std::move(error)); });
      // The weak pointer means the subscription itself does not keep the database alive, and
      // cancelling after it is gone does nothing.
      return async::Subscription([weak = std::weak_ptr<Database>(self.m_database), id] {
        if (auto database = weak.lock()) database->remote()->unlisten(id);
      });
    }
    Engine& engine = self.m_database->engine();
    // The engine gets a caller source, not a fixed caller, because it asks again who is calling
    // when the document changes or listeners are rechecked.
    const quint64 id = engine.listenDocument(
        self.m_path, callerSourceOf(self.m_database),
        [sink, self](const DocumentPtr& doc) { sink.add(DocumentSnapshot(self, doc)); },
        [sink](std::exception_ptr error) { sink.addError(std::move(error)); });
    return async::Subscription([weak = std::weak_ptr<Database>(self.m_database), id] {
      if (auto database = weak.lock()) database->engine().unlisten(id);
    });
  });
}

async::Task<> DocumentReference::set(Map data, SetOptions options) const {
  co_await commitOne(m_database, makeSetOp(m_path, std::move(data), options));
}

async::Task<> DocumentReference::update(FieldUpdates fields) const {
  co_await commitOne(m_database, makeUpdateOp(m_path, std::move(fields)));
}

async::Task<> DocumentReference::deleteDocument() const { co_await commitOne(m_database, makeDeleteOp(m_path)); }

}  // namespace qv::platform::docdb
