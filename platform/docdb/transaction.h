#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "platform/async/task.h"
#include "platform/docdb/document_reference.h"

namespace qv::platform::docdb {

struct TransactionOptions {
  int maxAttempts = 5;
  std::chrono::milliseconds timeout{30'000};
};

// The reads and buffered writes of one transaction attempt. Reads come
// before writes; the writes commit together only if nothing read changed.
class Transaction {
 public:
  explicit Transaction(std::shared_ptr<Database> database);

  async::Task<DocumentSnapshot> get(const DocumentReference& ref);
  Transaction& set(const DocumentReference& ref, Map data, SetOptions options = {});
  Transaction& update(const DocumentReference& ref, FieldUpdates fields);
  Transaction& deleteDocument(const DocumentReference& ref);

  // Used by Database::runTransaction; fails "aborted" on a conflict.
  async::Task<> commit();

 private:
  std::shared_ptr<Database> m_database;
  std::vector<ReadRecord> m_reads;
  std::vector<WriteOp> m_ops;
};

}  // namespace qv::platform::docdb
