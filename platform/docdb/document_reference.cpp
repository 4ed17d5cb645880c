#include "platform/docdb/document_reference.h"

#include "platform/docdb/database.h"
#include "platform/docdb/resource_path.h"
#include "platform/docdb/session.h"

namespace qv::platform::docdb {

DocumentReference::DocumentReference(std::shared_ptr<Database> database, QString path)
    : m_database(std::move(database)), m_path(paths::documentPath(path)) {}

QString DocumentReference::id() const { return paths::lastSegment(m_path); }

CollectionReference DocumentReference::parent() const {
  return CollectionReference(m_database, paths::parentOf(m_path));
}

CollectionReference DocumentReference::collection(const QString& relativePath) const {
  return CollectionReference(m_database, m_path + QLatin1Char('/') + relativePath);
}

async::Task<DocumentSnapshot> DocumentReference::get() const {
  DocumentReference self = *this;
  DocumentPtr doc = self.m_database->engine().getDocument(self.m_path, self.m_database->caller());
  co_return DocumentSnapshot(self, std::move(doc));
}

async::Stream<DocumentSnapshot> DocumentReference::snapshots() const {
  return async::Stream<DocumentSnapshot>([self = *this](async::Sink<DocumentSnapshot> sink) {
    Engine& engine = self.m_database->engine();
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
  m_database->engine().commit({makeSetOp(m_path, std::move(data), options)}, m_database->caller());
  co_return;
}

async::Task<> DocumentReference::update(FieldUpdates fields) const {
  m_database->engine().commit({makeUpdateOp(m_path, std::move(fields))}, m_database->caller());
  co_return;
}

async::Task<> DocumentReference::deleteDocument() const {
  m_database->engine().commit({makeDeleteOp(m_path)}, m_database->caller());
  co_return;
}

}  // namespace qv::platform::docdb
