/*
 * Queues writes in call order through chainable methods until commit moves them out.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/async/task.h"
#include "platform/docdb/document_reference.h"

namespace qv::platform::docdb {

// Up to 500 writes committed together, all or nothing. Single use.
class WriteBatch {
 public:
  explicit WriteBatch(std::shared_ptr<Database> database);

  WriteBatch& set(const DocumentReference& ref, Map data, SetOptions options = {});
  WriteBatch& update(const DocumentReference& ref, FieldUpdates fields);
  WriteBatch& deleteDocument(const DocumentReference& ref);
  async::Task<> commit();

  static constexpr size_t kMaxWrites = 500;

 private:
  void add(WriteOp op);
  std::shared_ptr<Database> m_database;
  std::vector<WriteOp> m_ops;
  // Never reset: a commit that fails once under way leaves the batch spent, and a retry needs a
  // new one.
  bool m_committed = false;
};

}  // namespace qv::platform::docdb
