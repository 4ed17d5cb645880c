#pragma once

#include <memory>

#include "platform/docdb/store.h"

struct sqlite3;

namespace qv::platform::docdb {

// The store in one SQLite file (WAL, synchronous=NORMAL, foreign keys on) or
// in memory for ":memory:". Every value reaches SQLite as a bound parameter.
class SqliteStore final : public Store {
 public:
  // Throws "unavailable" when the file cannot be opened.
  explicit SqliteStore(const QString& file);
  ~SqliteStore() override;

  std::optional<QByteArray> get(const QString& documentPath) override;
  void scanCollection(const QString& collectionPath, const RowCallback& row) override;
  void scanGroup(const QString& collectionId, const RowCallback& row) override;
  void scanSubtree(const QString& documentPath, const RowCallback& row) override;
  void scanIndexed(const QString& collectionPath, const QString& field, const QByteArray& key,
                   const RowCallback& row) override;
  void search(const QString& collectionPath, const QStringList& words, int limit, const RowCallback& row) override;
  bool hasIndex(const QString& name) override;
  void commit(const Commit& commit) override;

 private:
  class Statement;
  Statement& statement(int which);
  void exec(const char* sql);
  void apply(const Mutation& mutation);
  // Rows of (parent, id, data) as (path, data).
  static void eachDocument(Statement& statement, const RowCallback& row);

  sqlite3* m_db = nullptr;
  std::vector<std::unique_ptr<Statement>> m_statements;
};

}  // namespace qv::platform::docdb
