#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One thin RAII layer straight over SQLite, shared by the document database
// and the account store: a connection that opens its file owner-only, and
// prepared statements whose values are always bound, never spliced into SQL.
namespace qv::platform::sqlite {

// A failure reported by SQLite: its extended result code and message. The
// message is SQLite's own and names no value bound to a statement.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const QString& message);

  int code() const { return m_code; }                // extended, e.g. SQLITE_IOERR_WRITE
  int primaryCode() const { return m_code & 0xFF; }  // e.g. SQLITE_IOERR
  // Worth retrying: another connection holds the file, or the disk is full or failing.
  bool isTransient() const;
  const QString& message() const { return m_message; }

 private:
  int m_code;
  QString m_message;
};

// Turns a SqliteError into the caller's own failure type; it must throw.
using ErrorTranslator = std::function<void(const SqliteError&)>;

struct OpenOptions {
  bool create = true;
  // journal_mode=WAL for files (":memory:" has no WAL).
  bool wal = true;
  int busyTimeoutMs = 2000;
  // Serialized threading mode, for a connection used from several threads.
  bool serialized = false;
  ErrorTranslator translate;  // none: SqliteError itself is thrown
};

// One open database. A file is created owner-only before SQLite sees it,
// and an existing file and its -wal, -shm and -journal are set owner-only on
// every open, so the files SQLite adds (which take the main file's mode)
// are private too. ":memory:" opens a private in-memory database.
class Connection {
 public:
  explicit Connection(const QString& path, OpenOptions options = {});
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* handle() const { return m_db; }
  // Runs SQL without values (schema, pragmas, transaction control).
  void exec(const char* sql);
  qint64 lastInsertRowId() const;
  // Throws for a failed result code `rc` with the connection's message.
  [[noreturn]] void fail(int rc) const;
  [[noreturn]] void fail(int rc, const QString& message) const;

 private:
  sqlite3* m_db = nullptr;
  ErrorTranslator m_translate;
};

// A prepared statement. Binding and stepping go through it; reset() ends the
// current use (the read lock of a cursor is released at once, which a WAL
// checkpoint needs), and destruction resets and finalizes it.
class Statement {
 public:
  enum class Lifetime { OneShot, Cached };

  Statement(const Connection& connection, const char* sql, Lifetime lifetime = Lifetime::OneShot);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, const QString& text);
  Statement& bind(int index, const std::optional<QString>& text);  // none binds NULL
  Statement& bind(int index, const char* text) { return bind(index, QString::fromUtf8(text)); }
  Statement& bind(int index, const QByteArray& blob);
  // Part of a UTF-8 text, bound without a copy: the statement holds the
  // bytes until it is reset.
  Statement& bindUtf8(int index, const QByteArray& utf8, qsizetype from, qsizetype length);
  Statement& bind(int index, qint64 value);
  Statement& bind(int index, int value) { return bind(index, qint64(value)); }
  Statement& bindNull(int index);

  // Steps once; true while a row is available. After the last row (or a
  // failure) the statement is reset and its bindings cleared.
  bool step();
  // Runs to completion (statements without rows).
  void run();
  void reset();

  QString text(int column) const;
  // The column's text as UTF-8 where SQLite holds it, until the next step or reset.
  QByteArrayView utf8View(int column) const;
  std::optional<QString> optionalText(int column) const;
  QByteArray blob(int column) const;
  // The column's bytes where SQLite holds them, until the next step or reset.
  QByteArrayView blobView(int column) const;
  qint64 integer(int column) const;
  bool isNull(int column) const;

 private:
  const Connection& m_connection;
  sqlite3_stmt* m_statement = nullptr;
  // What the current bindings point into (shared, not copied); released on reset.
  std::vector<QByteArray> m_held;
};

// Resets a (cached) statement when the scope ends, also when an exception
// leaves it: an abandoned cursor never keeps its read transaction open.
class StatementUse {
 public:
  explicit StatementUse(Statement& statement) : m_statement(statement) {}
  ~StatementUse() { m_statement.reset(); }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  Statement& operator*() const { return m_statement; }
  Statement* operator->() const { return &m_statement; }

 private:
  Statement& m_statement;
};

// BEGIN (IMMEDIATE when asked) ... COMMIT, or ROLLBACK when the body throws.
void transaction(Connection& connection, const std::function<void()>& body, bool immediate = false);

// Sets a file owner-only (read and write); false when it exists and cannot be changed.
bool restrictToOwner(const QString& path);

}  // namespace qv::platform::sqlite
