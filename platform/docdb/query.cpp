/*
 * Builds queries as values that are refined by copying, and runs them. A refinement copies the
 * spec, changes the copy and wraps it with the same database, so one base query can be extended in
 * several directions. Running a query hands the spec to the remote side if database->remote()
 * gives one, else to the local engine; both paths meet again in toSnapshot. Refinements by plain
 * values check nothing here, while a cursor taken from a document does, as boundOf builds a
 * QueryMatcher from the spec so far.
 */
#include "platform/docdb/query.h"

#include <sodium.h>

#include "platform/docdb/database.h"
#include "platform/docdb/query_matcher.h"
#include "platform/docdb/remote_documents.h"
#include "platform/docdb/resource_path.h"
#include "platform/docdb/session.h"

namespace qv::platform::docdb {
namespace {

QuerySpec collectionSpec(const QString& path) {
  QuerySpec shape;
  shape.path = paths::collectionPath(path);
  return shape;
}

// Paths from a server are checked; the local engine's were checked on their way in.
QuerySnapshot toSnapshot(const std::shared_ptr<Database>& database, const std::vector<DocumentPtr>& docs) {
  std::vector<DocumentSnapshot> out;
  out.reserve(docs.size());
  const bool local = !database->remote();
  for (const DocumentPtr& doc : docs) {
    out.emplace_back(local ? DocumentReference(database, doc->path, DocumentReference::EnginePath{})
                           : DocumentReference(database, doc->path),
                     doc);
  }
  return QuerySnapshot(std::move(out));
}

}  // namespace

Query::Query(std::shared_ptr<Database> database, QuerySpec shape)
    : m_database(std::move(database)), m_spec(std::move(shape)) {}

// Filters add up and a document must pass them all, so two calls on one field make a range.
Query Query::where(const FieldPath& field, FilterOp op, Value value) const {
  QuerySpec shape = m_spec;
  shape.filters.push_back(Filter{field, op, std::move(value)});
  return Query(m_database, std::move(shape));
}

Query Query::orderBy(const FieldPath& field, Direction direction) const {
  QuerySpec shape = m_spec;
  shape.orders.push_back(Order{field, direction == Direction::Descending});
  return Query(m_database, std::move(shape));
}

// Shares its field with limitToLast, so the later call wins. Without the reset of the flag,
// limitToLast(5).limit(2) would still take documents from the end.
Query Query::limit(qint64 count) const {
  QuerySpec shape = m_spec;
  shape.limit = count;
  shape.limitToLast = false;
  return Query(m_database, std::move(shape));
}

Query Query::limitToLast(qint64 count) const {
  QuerySpec shape = m_spec;
  shape.limit = count;
  shape.limitToLast = true;
  return Query(m_database, std::move(shape));
}

Query Query::withBound(Bound bound, bool start) const {
  QuerySpec shape = m_spec;
  (start ? shape.start : shape.end) = std::move(bound);
  return Query(m_database, std::move(shape));
}

// The inner flag says whether the position itself is included, the outer one whether it is the
// start. Over 1, 2, 3, startAfter({2}) leaves 3 and endAt({2}) leaves 1 and 2. A second cursor on
// the same side replaces the first.
Query Query::startAt(Array values) const { return withBound(Bound{std::move(values), true}, true); }
Query Query::startAfter(Array values) const { return withBound(Bound{std::move(values), false}, true); }
Query Query::endAt(Array values) const { return withBound(Bound{std::move(values), true}, false); }
Query Query::endBefore(Array values) const { return withBound(Bound{std::move(values), false}, false); }
Query Query::startAt(const DocumentSnapshot& doc) const { return withBound(boundOf(doc, true), true); }
Query Query::startAfter(const DocumentSnapshot& doc) const { return withBound(boundOf(doc, false), true); }
Query Query::endAt(const DocumentSnapshot& doc) const { return withBound(boundOf(doc, true), false); }
Query Query::endBefore(const DocumentSnapshot& doc) const { return withBound(boundOf(doc, false), false); }

Bound Query::boundOf(const DocumentSnapshot& doc, bool inclusive) const {
  if (!doc.exists())
    throw DocDbError(ErrorCode::InvalidArgument, QStringLiteral("A cursor needs an existing document"));
  Bound bound{{}, inclusive};
  const QueryMatcher matcher(m_spec);
  for (const Order& order : matcher.orders()) {
    if (order.field.isDocumentId()) {
      // The whole path, not the id, keeps documents with the same id under different parents apart
      // in a group query.
      bound.values.emplace_back(doc.reference().path());
      continue;
    }
    const Value* value = doc.get(order.field);
    if (!value)
      throw DocDbError(ErrorCode::InvalidArgument, QStringLiteral("The cursor document lacks an ordered field"));
    bound.values.push_back(*value);
  }
  return bound;
}

async::Task<QuerySnapshot> Query::get() const {
  // After the co_await only locals are read, and this copy keeps the database alive until the
  // coroutine is done with it.
  std::shared_ptr<Database> database = m_database;
  if (RemoteDocuments* remote = database->remote()) {
    QuerySpec shape = m_spec;
    std::vector<DocumentPtr> docs = co_await remote->runQuery(std::move(shape));
    co_return toSnapshot(database, docs);
  }
  std::vector<DocumentPtr> docs = database->engine().runQuery(m_spec, database->caller());
  co_return toSnapshot(database, docs);
}

// The stream owns copies of the database pointer and the spec, so it does not depend on this
// Query. The callbacks and the subscription hold weak pointers, since a strong one kept by a
// listener within the database would be a cycle. Once the database is gone, results are dropped
// and cancelling does nothing.
async::Stream<QuerySnapshot> Query::snapshots() const {
  return async::Stream<QuerySnapshot>([database = m_database, shape = m_spec](async::Sink<QuerySnapshot> sink) {
    if (RemoteDocuments* remote = database->remote()) {
      const quint64 id = remote->listenQuery(
          shape,
          [sink, weak = std::weak_ptr<Database>(database)](const std::vector<DocumentPtr>& docs) {
            if (auto alive = weak.lock()) sink.add(toSnapshot(alive, docs));
          },
          [sink](std::exception_ptr error) { sink.addError(std::move(error)); });
      // The id belongs to the side that issued it, which is why each branch returns its own
      // subscription.
      return async::Subscription([weak = std::weak_ptr<Database>(database), id] {
        if (auto alive = weak.lock()) alive->remote()->unlisten(id);
      });
    }
    const quint64 id = database->engine().listenQuery(
        shape, callerSourceOf(database),
        [sink, weak = std::weak_ptr<Database>(database)](const std::vector<DocumentPtr>& docs) {
          if (auto alive = weak.lock()) sink.add(toSnapshot(alive, docs));
        },
        [sink](std::exception_ptr error) { sink.addError(std::move(error)); });
    return async::Subscription([weak = std::weak_ptr<Database>(database), id] {
      if (auto alive = weak.lock()) alive->engine().unlisten(id);
    });
  });
}

CollectionReference::CollectionReference(std::shared_ptr<Database> database, QString path)
    : Query(std::move(database), collectionSpec(path)) {}

QString CollectionReference::id() const { return paths::lastSegment(m_spec.path); }

std::optional<DocumentReference> CollectionReference::parent() const {
  const QString owner = paths::parentOf(m_spec.path);
  if (owner.isEmpty()) return std::nullopt;
  return DocumentReference(m_database, owner);
}

DocumentReference CollectionReference::doc(const QString& id) const {
  return DocumentReference(m_database, paths::join(m_spec.path, id));
}

DocumentReference CollectionReference::doc() const { return doc(generateDocumentId()); }

// The id is chosen before the write, and the reference is returned only after the write has been
// awaited.
async::Task<DocumentReference> CollectionReference::add(Map data) const {
  DocumentReference ref = doc();
  co_await ref.set(std::move(data));
  co_return ref;
}

QString generateDocumentId() {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // sodium_init must come before the random calls. It may be called again and then returns 1, so
  // only a negative result is a failure.
  if (sodium_init() < 0) throw DocDbError(ErrorCode::Internal, QStringLiteral("No secure random source"));
  QString id;
  id.reserve(20);
  // The bound 62 leaves out the terminating null of the array. randombytes_uniform picks evenly,
  // whereas a random byte modulo 62 would favour the first 8 characters, as 256 = 4 * 62 + 8.
  for (int i = 0; i < 20; ++i) id.append(QLatin1Char(kAlphabet[randombytes_uniform(62)]));
  return id;
}

}  // namespace qv::platform::docdb
