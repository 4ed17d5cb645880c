#pragma once

#include <memory>
#include <optional>

#include "platform/async/stream.h"
#include "platform/async/task.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/query_spec.h"

namespace qv::platform::docdb {

class QuerySnapshot;
class DocumentSnapshot;
template <class T>
class TypedQuery;
template <class T>
class TypedCollectionReference;

enum class Direction { Ascending, Descending };

// A query over a collection or a collection group. Every refinement returns
// a new query. Documents that lack an ordered field are left out.
class Query {
 public:
  Query(std::shared_ptr<Database> database, QuerySpec shape);

  Query where(const FieldPath& field, FilterOp op, Value value) const;
  Query orderBy(const FieldPath& field, Direction direction = Direction::Ascending) const;
  Query limit(qint64 count) const;
  // The last `count` documents in the query's order; needs an orderBy.
  Query limitToLast(qint64 count) const;
  // Cursors by values of the orders, in order, or by a document's values.
  Query startAt(Array values) const;
  Query startAfter(Array values) const;
  Query endAt(Array values) const;
  Query endBefore(Array values) const;
  Query startAt(const DocumentSnapshot& doc) const;
  Query startAfter(const DocumentSnapshot& doc) const;
  Query endAt(const DocumentSnapshot& doc) const;
  Query endBefore(const DocumentSnapshot& doc) const;

  async::Task<QuerySnapshot> get() const;
  // The current result at once (on the next event-loop turn), then one per
  // committed change that alters it, in commit order.
  async::Stream<QuerySnapshot> snapshots() const;

  // This query's documents read as records (defined in typed.h).
  template <class T>
  TypedQuery<T> withConverter(Converter<T> converter) const;

  const QuerySpec& shape() const { return m_spec; }
  const std::shared_ptr<Database>& database() const { return m_database; }

 protected:
  std::shared_ptr<Database> m_database;
  QuerySpec m_spec;

 private:
  Bound boundOf(const DocumentSnapshot& doc, bool inclusive) const;
  Query withBound(Bound bound, bool start) const;
};

// A collection by path ("teams/t1/members").
class CollectionReference : public Query {
 public:
  // Throws "invalid-argument" for a path that is not a valid collection path.
  CollectionReference(std::shared_ptr<Database> database, QString path);

  QString id() const;
  const QString& path() const { return m_spec.path; }
  // The owning document, none for a top-level collection.
  std::optional<DocumentReference> parent() const;
  DocumentReference doc(const QString& id) const;
  // A new document with a generated id.
  DocumentReference doc() const;
  async::Task<DocumentReference> add(Map data) const;

  // This collection read and written as records (defined in typed.h).
  template <class T>
  TypedCollectionReference<T> withConverter(Converter<T> converter) const;
};

// 20 characters from [A-Za-z0-9], from the system's secure random source.
QString generateDocumentId();

}  // namespace qv::platform::docdb
