/*
 * Wraps SQLite handles so that failures become exceptions and resources are released on every way
 * out. A Connection prepares file modes, opens the database and sets its options; a Statement is
 * then prepared on it, bound, stepped and reset. Failed result codes pass through
 * Connection::fail, or the same steps inside the constructor, where the caller's translator can
 * throw its own type first. Bound bytes stay owned by the Statement until reset, because SQLite is
 * given bare pointers to them. A Statement keeps a reference to its Connection and must not
 * outlive it.
 */
#include "platform/sqlite/sqlite.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::platform::sqlite {

namespace {

// Decides both whether file modes are set and whether WAL is requested. An empty path means a
// temporary database to SQLite, so there is no named file to prepare.
bool isFilePath(const QString& path) {
  return !path.isEmpty() && path != QLatin1String(":memory:") && !path.startsWith(QLatin1String("file:"));
}

// Creates the file owner-only when missing, so SQLite never creates it with
// the process's umask; an existing file keeps its content.
void createOwnerOnly(const QString& path) {
  const QByteArray name = path.toLocal8Bit();
  const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd >= 0) ::close(fd);
}

}  // namespace

SqliteError::SqliteError(int code, const QString& message)
    : std::runtime_error(("SQLite failure: " + message).toStdString()), m_code(code), m_message(message) {}

bool SqliteError::isTransient() const {
  // Extended codes keep the primary code in the low byte: SQLITE_IOERR_WRITE is 778, and 778 &
  // 0xFF is 10, SQLITE_IOERR. Comparing primary codes therefore covers all their extended
  // variants.
  const int primary = primaryCode();
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

bool restrictToOwner(const QString& path) {
  const QByteArray name = path.toLocal8Bit();
  struct stat info;
  if (::stat(name.constData(), &info) != 0) return true;  // nothing there
  // Returning early avoids a needless chmod, which would fail for a user who does not own the
  // file. The mask drops the file type bits from the comparison.
  if ((info.st_mode & 0777) == (S_IRUSR | S_IWUSR)) return true;
  return ::chmod(name.constData(), S_IRUSR | S_IWUSR) == 0;
}

Connection::Connection(const QString& path, OpenOptions options) : m_translate(std::move(options.translate)) {
  const bool file = isFilePath(path);
  if (file) {
    if (options.create) createOwnerOnly(path);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) restrictToOwner(path + QLatin1String(suffix));
  }
  int flags = SQLITE_OPEN_READWRITE | (options.serialized ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX);
  if (options.create) flags |= SQLITE_OPEN_CREATE;
  const QByteArray name = path.toUtf8();
  const int rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. The message is copied out before
    // the close, since it belongs to that handle.
    const QString why = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
    sqlite3_close(m_db);
    m_db = nullptr;
    const SqliteError error(rc, QStringLiteral("cannot open the database file: %1").arg(why));
    if (m_translate) m_translate(error);
    throw error;
  }
  sqlite3_extended_result_codes(m_db, 1);
  sqlite3_busy_timeout(m_db, options.busyTimeoutMs);
  try {
    if (file && options.wal) exec("PRAGMA journal_mode = WAL;");
  } catch (...) {
    sqlite3_close(m_db);
    m_db = nullptr;
    throw;
  }
}

Connection::~Connection() {
  // Statements are owned by the clients and finalized before this runs;
  // close_v2 still lets a straggler finish without leaking the handle.
  sqlite3_close_v2(m_db);
}

void Connection::exec(const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    // Copy the text and free SQLite's buffer before fail, which never returns.
    const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_free(message);
    fail(rc, text);
  }
}

qint64 Connection::lastInsertRowId() const { return sqlite3_last_insert_rowid(m_db); }

void Connection::fail(int rc) const { fail(rc, QString::fromUtf8(sqlite3_errmsg(m_db))); }

void Connection::fail(int rc, const QString& message) const {
  const SqliteError error(rc, message);
  if (m_translate) m_translate(error);
  // Reached without a translator; it also keeps the noreturn promise if a translator returns.
  throw error;
}

Statement::Statement(const Connection& connection, const char* sql, Lifetime lifetime) : m_connection(connection) {
  // The persistent flag tells SQLite that the statement will be kept for long, so it avoids taking
  // its limited lookaside memory.
  const unsigned flags = lifetime == Lifetime::Cached ? SQLITE_PREPARE_PERSISTENT : 0;
  const int rc = sqlite3_prepare_v3(connection.handle(), sql, -1, flags, &m_statement, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    connection.fail(rc);
  }
}

Statement::~Statement() {
  sqlite3_reset(m_statement);
  sqlite3_finalize(m_statement);
}

Statement& Statement::bind(int index, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return bindUtf8(index, utf8, 0, utf8.size());
}

Statement& Statement::bindUtf8(int index, const QByteArray& utf8, qsizetype from, qsizetype length) {
  // SQLITE_STATIC makes SQLite keep the pointer without copying. The shared QByteArray keeps that
  // buffer alive, and growth of m_held moves only the handles, not the bytes. `from` and `length`
  // count bytes and are not checked against the array.
  m_held.push_back(utf8);
  const int rc = sqlite3_bind_text64(m_statement, index, utf8.constData() + from, sqlite3_uint64(length), SQLITE_STATIC,
                                     SQLITE_UTF8);
  if (rc != SQLITE_OK) m_connection.fail(rc);
  return *this;
}

Statement& Statement::bind(int index, const std::optional<QString>& text) {
  return text ? bind(index, *text) : bindNull(index);
}

Statement& Statement::bind(int index, const QByteArray& blob) {
  // A null QByteArray would bind SQL NULL; a blob column wants zero bytes.
  static const char kEmpty = 0;
  const char* data = blob.isNull() ? &kEmpty : blob.constData();
  m_held.push_back(blob);
  const int rc = sqlite3_bind_blob64(m_statement, index, data, sqlite3_uint64(blob.size()), SQLITE_STATIC);
  if (rc != SQLITE_OK) m_connection.fail(rc);
  return *this;
}

Statement& Statement::bind(int index, qint64 value) {
  const int rc = sqlite3_bind_int64(m_statement, index, value);
  if (rc != SQLITE_OK) m_connection.fail(rc);
  return *this;
}

Statement& Statement::bindNull(int index) {
  const int rc = sqlite3_bind_null(m_statement, index);
  if (rc != SQLITE_OK) m_connection.fail(rc);
  return *this;
}

bool Statement::step() {
  const int rc = sqlite3_step(m_statement);
  if (rc == SQLITE_ROW) return true;
  // Ends the use after the last row as well as after a failure. A statement run twice must be
  // bound again: without that, its parameters are NULL the second time.
  reset();
  if (rc != SQLITE_DONE) m_connection.fail(rc);
  return false;
}

void Statement::run() {
  while (step()) {
  }
}

// SQLite refuses new bindings on a statement that is mid-run, so the reset comes first. The held
// bytes go last, once no binding points to them.
void Statement::reset() {
  sqlite3_reset(m_statement);
  sqlite3_clear_bindings(m_statement);
  m_held.clear();
}

QString Statement::text(int column) const {
  // Fetch the text before its size: the call may convert the value, and the byte count must
  // describe the converted form. A NULL column gives a null pointer and size 0, so it reads as an
  // empty string.
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
  return QString::fromUtf8(bytes, sqlite3_column_bytes(m_statement, column));
}

QByteArrayView Statement::utf8View(int column) const {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
  return QByteArrayView(bytes, sqlite3_column_bytes(m_statement, column));
}

std::optional<QString> Statement::optionalText(int column) const {
  // The type has to be checked first, as it is undefined once a column read has converted the
  // value.
  if (isNull(column)) return std::nullopt;
  return text(column);
}

QByteArray Statement::blob(int column) const {
  // SQLite returns a null pointer for a zero-length blob too, so an empty blob and NULL look alike
  // here; isNull tells them apart.
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
  return QByteArray(bytes, sqlite3_column_bytes(m_statement, column));
}

QByteArrayView Statement::blobView(int column) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
  return QByteArrayView(bytes, sqlite3_column_bytes(m_statement, column));
}

qint64 Statement::integer(int column) const { return sqlite3_column_int64(m_statement, column); }

bool Statement::isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

void transaction(Connection& connection, const std::function<void()>& body, bool immediate) {
  // Outside the try on purpose: a nested call fails at this BEGIN, and a rollback then would undo
  // the outer transaction. IMMEDIATE takes the write lock now, so a busy database fails before the
  // body runs.
  connection.exec(immediate ? "BEGIN IMMEDIATE;" : "BEGIN;");
  try {
    body();
    connection.exec("COMMIT;");
  } catch (...) {
    // A failed COMMIT may already have rolled back; ROLLBACK then fails harmlessly.
    sqlite3_exec(connection.handle(), "ROLLBACK;", nullptr, nullptr, nullptr);
    // The rollback bypasses exec so that its own failure cannot replace the exception being passed
    // on.
    throw;
  }
}

}  // namespace qv::platform::sqlite
