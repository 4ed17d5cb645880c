#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace qv::platform::auth {

// A prepared statement whose values are always bound, never spliced into SQL.
// Failures throw AuthException "internal-error" with SQLite's message.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& bind(int index, const QString& value);
  SqliteStatement& bind(int index, const std::optional<QString>& value);
  SqliteStatement& bind(int index, const QByteArray& value);
  SqliteStatement& bind(int index, qint64 value);

  // Steps once; true while a row is available.
  bool step();
  // Runs to completion (for statements without rows).
  void run();

  QString text(int column) const;
  std::optional<QString> optionalText(int column) const;
  QByteArray blob(int column) const;
  qint64 integer(int column) const;

 private:
  sqlite3* m_db;
  sqlite3_stmt* m_statement = nullptr;
};

// Runs SQL without values (schema, pragmas, transaction control).
void execSql(sqlite3* db, const char* sql);

}  // namespace qv::platform::auth
