/*
 * Wraps one SQLite prepared statement: the constructor compiles it, bind() fills its parameters,
 * step() or run() executes it, and the column readers copy values out of the current row. Bind all
 * values before the first step(), because nothing here resets the statement and SQLite refuses to
 * bind once it has run. Parameter indexes start at 1, column indexes at 0.
 */
#include "platform/auth/sqlite_statement.h"

#include <sqlite3.h>

#include "platform/auth/auth_exception.h"

namespace qv::platform::auth {

namespace {

// Call this straight after the failing call, since sqlite3_errmsg describes the connection's
// latest one.
[[noreturn]] void fail(sqlite3* db) {
  throw AuthException(QStringLiteral("internal-error"),
                      QStringLiteral("Account store failure: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : m_db(db) {
  // On failure SQLite leaves m_statement null, so nothing leaks although the destructor does not
  // run for a throwing constructor.
  if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK) fail(db);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_statement); }

SqliteStatement& SqliteStatement::bind(int index, const QString& value) {
  const QByteArray utf8 = value.toUtf8();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, which die with utf8 on return. A null QString
  // binds as empty text; pass nullopt for SQL NULL.
  if (sqlite3_bind_text(m_statement, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT) != SQLITE_OK) fail(m_db);
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::optional<QString>& value) {
  if (value) return bind(index, *value);
  if (sqlite3_bind_null(m_statement, index) != SQLITE_OK) fail(m_db);
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const QByteArray& value) {
  if (sqlite3_bind_blob(m_statement, index, value.constData(), value.size(), SQLITE_TRANSIENT) != SQLITE_OK) fail(m_db);
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, qint64 value) {
  if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK) fail(m_db);
  return *this;
}

bool SqliteStatement::step() {
  const int result = sqlite3_step(m_statement);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  fail(m_db);
}

void SqliteStatement::run() {
  while (step()) {
  }
}

QString SqliteStatement::text(int column) const {
  // The text call comes first because it may convert the column to UTF-8, and the byte count must
  // match that result.
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
  return QString::fromUtf8(bytes, sqlite3_column_bytes(m_statement, column));
}

std::optional<QString> SqliteStatement::optionalText(int column) const {
  if (sqlite3_column_type(m_statement, column) == SQLITE_NULL) return std::nullopt;
  return text(column);
}

QByteArray SqliteStatement::blob(int column) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
  return QByteArray(bytes, sqlite3_column_bytes(m_statement, column));
}

qint64 SqliteStatement::integer(int column) const { return sqlite3_column_int64(m_statement, column); }

void execSql(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // The message is copied before sqlite3_free releases SQLite's buffer, which must happen before
    // the throw.
    const QString message = QString::fromUtf8(error);
    sqlite3_free(error);
    throw AuthException(QStringLiteral("internal-error"), QStringLiteral("Account store failure: %1").arg(message));
  }
}

}  // namespace qv::platform::auth
