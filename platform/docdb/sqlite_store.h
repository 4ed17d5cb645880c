#pragma once

#include <memory>
#include <vector>

#include "platform/docdb/store.h"

namespace qv::platform::sqlite {
class Connection;
class Statement;
}  // namespace qv::platform::sqlite

namespace qv::platform::docdb {

// The store in one SQLite file (WAL, synchronous=NORMAL, foreign keys on;
// the file, its -wal and its -shm owner-only) or in memory for ":memory:".
// Every value reaches SQLite as a bound parameter.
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
  void search(const QString& collectionPath, const QStringList& words, bool withData,
              const MatchCallback& match) override;
  bool hasIndex(const QString& name) override;
  void commit(const Commit& commit) override;
  void readTogether(const std::function<void()>& reads) override;

 private:
  // Where a document path's parent ends and its collection id starts, in
  // its UTF-8 form.
  struct Utf8Path {
    qsizetype parentLength;
    qsizetype groupStart;
  };
  sqlite::Statement& statement(int which);
  // The path's UTF-8 into m_path.
  Utf8Path utf8Of(const QString& path);
  void apply(const Mutation& mutation);
  // The text index scope of a collection, made on its first row.
  qint64 searchScope(const QString& collectionPath);
  // Ends the open transaction after a failure, which may have ended it
  // already.
  void rollBack();
  // Rows of (parent, id, data) as (path, data).
  void eachDocument(sqlite::Statement& statement, const RowCallback& row);

  class WordCounter;

  std::unique_ptr<sqlite::Connection> m_db;
  std::vector<std::unique_ptr<sqlite::Statement>> m_statements;
  std::unique_ptr<WordCounter> m_words;
  QByteArray m_path;  // the UTF-8 path of the write being applied
};

}  // namespace qv::platform::docdb
