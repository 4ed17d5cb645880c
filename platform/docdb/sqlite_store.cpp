#include "platform/docdb/sqlite_store.h"

#include <sqlite3.h>

#include <QStringList>

#include "platform/docdb/error.h"
#include "platform/docdb/resource_path.h"

namespace qv::platform::docdb {
namespace {

[[noreturn]] void fail(sqlite3* db, ErrorCode code = ErrorCode::Internal) {
  // A file held by another process is worth retrying; anything else is ours.
  const int primary = sqlite3_errcode(db) & 0xFF;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_FULL || primary == SQLITE_IOERR) {
    code = ErrorCode::Unavailable;
  }
  // The SQLite message names no path or value; it stays useful for logs.
  throw DocDbError(code, QStringLiteral("Storage failure: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

enum Sql {
  kGet,
  kScanCollection,
  kScanGroup,
  kScanSubtree,
  kScanIndexed,
  kSearch,
  kHasIndex,
  kPut,
  kDelete,
  kIndexAdd,
  kIndexRemove,
  kSearchRowOf,
  kSearchDropText,
  kSearchDropRow,
  kSearchAddRow,
  kSearchAddText,
  kAddIndexName,
  kBegin,
  kCommit,
  kCount
};

const char* const kSql[kCount] = {
    "SELECT data FROM docdb_documents WHERE parent = ?1 AND id = ?2",
    "SELECT parent, id, data FROM docdb_documents WHERE parent = ?1 ORDER BY id",
    "SELECT parent, id, data FROM docdb_documents WHERE grp = ?1",
    // Children's parents start with "path/"; '0' is the character after '/'.
    "SELECT parent, id, data FROM docdb_documents WHERE parent >= ?1 || '/' AND parent < ?1 || '0'",
    "SELECT d.parent, d.id, d.data FROM docdb_field_index i JOIN docdb_documents d ON d.parent = i.parent AND d.id = "
    "i.id "
    "WHERE i.parent = ?1 AND i.field = ?2 AND i.key = ?3",
    "SELECT r.path FROM docdb_search s JOIN docdb_search_rows r ON r.rid = s.rowid "
    "WHERE docdb_search MATCH ?1 AND r.parent = ?2 ORDER BY s.rank LIMIT ?3",
    "SELECT 1 FROM docdb_indexes WHERE name = ?1",
    "INSERT OR REPLACE INTO docdb_documents(parent, id, grp, data) VALUES(?1, ?2, ?3, ?4)",
    "DELETE FROM docdb_documents WHERE parent = ?1 AND id = ?2",
    "INSERT OR IGNORE INTO docdb_field_index(parent, field, key, id) VALUES(?1, ?2, ?3, ?4)",
    "DELETE FROM docdb_field_index WHERE parent = ?1 AND id = ?2",
    "SELECT rid FROM docdb_search_rows WHERE path = ?1",
    "DELETE FROM docdb_search WHERE rowid = ?1",
    "DELETE FROM docdb_search_rows WHERE rid = ?1",
    "INSERT INTO docdb_search_rows(path, parent) VALUES(?1, ?2)",
    "INSERT INTO docdb_search(rowid, body) VALUES(?1, ?2)",
    "INSERT OR IGNORE INTO docdb_indexes(name) VALUES(?1)",
    "BEGIN",
    "COMMIT",
};

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS docdb_documents("
    "  parent TEXT NOT NULL, id TEXT NOT NULL, grp TEXT NOT NULL, data BLOB NOT NULL,"
    "  PRIMARY KEY(parent, id)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS docdb_documents_grp ON docdb_documents(grp);"
    "CREATE TABLE IF NOT EXISTS docdb_field_index("
    "  parent TEXT NOT NULL, field TEXT NOT NULL, key BLOB NOT NULL, id TEXT NOT NULL,"
    "  PRIMARY KEY(parent, field, key, id)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS docdb_field_index_doc ON docdb_field_index(parent, id);"
    "CREATE TABLE IF NOT EXISTS docdb_indexes(name TEXT PRIMARY KEY) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS docdb_search_rows("
    "  rid INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE, parent TEXT NOT NULL);"
    "CREATE VIRTUAL TABLE IF NOT EXISTS docdb_search USING fts5(body, tokenize = 'unicode61 remove_diacritics 2');";

QString quoteWord(const QString& word) {
  QString quoted = word;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

class SqliteStore::Statement {
 public:
  Statement(sqlite3* db, const char* sql) : m_db(db) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK) fail(db);
  }
  ~Statement() { sqlite3_finalize(m_stmt); }

  Statement& bind(int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    check(sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& bindBlob(int index, const QByteArray& blob) {
    check(sqlite3_bind_blob(m_stmt, index, blob.constData(), static_cast<int>(blob.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& bind(int index, qint64 value) {
    check(sqlite3_bind_int64(m_stmt, index, value));
    return *this;
  }
  // True while there is a row; resets itself after the last one.
  bool step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (rc != SQLITE_DONE) fail(m_db);
    return false;
  }
  void run() {
    while (step()) {
    }
  }
  void reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
  }
  QString text(int column) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                             sqlite3_column_bytes(m_stmt, column));
  }
  QByteArray blob(int column) const {
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, column)),
                      sqlite3_column_bytes(m_stmt, column));
  }
  qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

 private:
  void check(int rc) {
    if (rc != SQLITE_OK) fail(m_db);
  }
  sqlite3* m_db;
  sqlite3_stmt* m_stmt = nullptr;
};

SqliteStore::SqliteStore(const QString& file) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
    const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_close(m_db);
    m_db = nullptr;
    throw DocDbError(ErrorCode::Unavailable, QStringLiteral("Cannot open the database file: %1").arg(why));
  }
  sqlite3_busy_timeout(m_db, 2000);
  try {
    // Memory-mapped reads and a larger page cache keep scans out of system calls.
    exec(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;"
        "PRAGMA mmap_size = 268435456; PRAGMA cache_size = -32768;");
    exec(kSchema);
    for (int i = 0; i < kCount; ++i) m_statements.push_back(std::make_unique<Statement>(m_db, kSql[i]));
  } catch (...) {
    m_statements.clear();
    sqlite3_close(m_db);
    throw;
  }
}

SqliteStore::~SqliteStore() {
  m_statements.clear();
  sqlite3_close(m_db);
}

SqliteStore::Statement& SqliteStore::statement(int which) { return *m_statements[which]; }

void SqliteStore::exec(const char* sql) {
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(m_db, ErrorCode::Unavailable);
}

std::optional<QByteArray> SqliteStore::get(const QString& documentPath) {
  Statement& s = statement(kGet).bind(1, paths::parentOf(documentPath)).bind(2, paths::lastSegment(documentPath));
  if (!s.step()) return std::nullopt;
  QByteArray data = s.blob(0);
  s.reset();
  return data;
}

void SqliteStore::eachDocument(Statement& s, const RowCallback& row) {
  try {
    while (s.step()) row(s.text(0) + QLatin1Char('/') + s.text(1), s.blob(2));
  } catch (...) {
    s.reset();
    throw;
  }
}

void SqliteStore::scanCollection(const QString& collectionPath, const RowCallback& row) {
  eachDocument(statement(kScanCollection).bind(1, collectionPath), row);
}

void SqliteStore::scanGroup(const QString& collectionId, const RowCallback& row) {
  eachDocument(statement(kScanGroup).bind(1, collectionId), row);
}

void SqliteStore::scanSubtree(const QString& documentPath, const RowCallback& row) {
  eachDocument(statement(kScanSubtree).bind(1, documentPath), row);
}

void SqliteStore::scanIndexed(const QString& collectionPath, const QString& field, const QByteArray& key,
                              const RowCallback& row) {
  eachDocument(statement(kScanIndexed).bind(1, collectionPath).bind(2, field).bindBlob(3, key), row);
}

void SqliteStore::search(const QString& collectionPath, const QStringList& words, int limit, const RowCallback& row) {
  if (words.isEmpty()) return;
  QStringList quoted;
  for (const QString& word : words) quoted.append(quoteWord(word));
  Statement& s =
      statement(kSearch).bind(1, quoted.join(QLatin1Char(' '))).bind(2, collectionPath).bind(3, qint64(limit));
  QStringList found;
  while (s.step()) found.append(s.text(0));
  for (const QString& path : found) {
    if (auto data = get(path)) row(path, *data);
  }
}

bool SqliteStore::hasIndex(const QString& name) {
  Statement& s = statement(kHasIndex).bind(1, name);
  const bool found = s.step();
  if (found) s.reset();
  return found;
}

void SqliteStore::apply(const Mutation& m) {
  const QString parent = paths::parentOf(m.path);
  const QString id = paths::lastSegment(m.path);
  if (m.indexed) statement(kIndexRemove).bind(1, parent).bind(2, id).run();
  if (m.data) {
    statement(kPut).bind(1, parent).bind(2, id).bind(3, paths::lastSegment(parent)).bindBlob(4, *m.data).run();
    for (const IndexEntry& e : m.newIndex)
      statement(kIndexAdd).bind(1, parent).bind(2, e.field).bindBlob(3, e.key).bind(4, id).run();
  } else {
    statement(kDelete).bind(1, parent).bind(2, id).run();
  }
  if (!m.searchIndexed) return;
  Statement& rowOf = statement(kSearchRowOf).bind(1, m.path);
  if (rowOf.step()) {
    const qint64 rid = rowOf.integer(0);
    rowOf.reset();
    statement(kSearchDropText).bind(1, rid).run();
    statement(kSearchDropRow).bind(1, rid).run();
  }
  if (m.data && !m.searchText.isEmpty()) {
    statement(kSearchAddRow).bind(1, m.path).bind(2, parent).run();
    statement(kSearchAddText).bind(1, sqlite3_last_insert_rowid(m_db)).bind(2, m.searchText).run();
  }
}

void SqliteStore::commit(const Commit& commit) {
  statement(kBegin).run();
  try {
    for (const Mutation& m : commit.mutations) apply(m);
    for (const QString& name : commit.builtIndexes) statement(kAddIndexName).bind(1, name).run();
    statement(kCommit).run();
  } catch (...) {
    for (auto& s : m_statements) s->reset();
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace qv::platform::docdb
