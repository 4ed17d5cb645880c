#pragma once

#include <memory>

#include "platform/async/stream.h"
#include "platform/async/task.h"
#include "platform/docdb/set_options.h"
#include "platform/docdb/value.h"
#include "platform/docdb/write_op.h"

namespace qv::platform::docdb {

class Database;
class CollectionReference;
class DocumentSnapshot;
template <class T>
struct Converter;
template <class T>
class TypedDocumentReference;

// A document by path ("teams/t1/members/u1"). Cheap to copy.
class DocumentReference {
 public:
  // Throws "invalid-argument" for a path that is not a valid document path.
  DocumentReference(std::shared_ptr<Database> database, QString path);
  // A path the local engine holds, checked when it was written: snapshots of
  // live queries name many documents on every change.
  struct EnginePath {};
  DocumentReference(std::shared_ptr<Database> database, QString path, EnginePath);

  QString id() const;
  const QString& path() const { return m_path; }
  CollectionReference parent() const;
  CollectionReference collection(const QString& relativePath) const;
  const std::shared_ptr<Database>& database() const { return m_database; }

  async::Task<DocumentSnapshot> get() const;
  // The current snapshot at once (on the next event-loop turn), then one per
  // committed change of the document.
  async::Stream<DocumentSnapshot> snapshots() const;
  async::Task<> set(Map data, SetOptions options = {}) const;
  // Fails "not-found" when the document does not exist.
  async::Task<> update(FieldUpdates fields) const;
  async::Task<> deleteDocument() const;

  // This document read and written as records (defined in typed.h).
  template <class T>
  TypedDocumentReference<T> withConverter(Converter<T> converter) const;

  bool operator==(const DocumentReference& other) const {
    return m_path == other.m_path && m_database == other.m_database;
  }

 private:
  std::shared_ptr<Database> m_database;
  QString m_path;
};

}  // namespace qv::platform::docdb
