/*
 * Exercises the SQLite layer against real databases: in-memory ones for binding, errors and
 * rollback, and temporary files where WAL locks or file modes matter. The file tests look at
 * effects outside the wrapper, through a second connection's checkpoint or through stat, so they
 * depend on which connections are open at that moment.
 */
#include "platform/sqlite/sqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

namespace qv::platform::sqlite {
namespace {

int modeOf(const QString& path) {
  struct stat info;
  // -1 equals no permission value, so a missing file fails a mode check instead of passing by
  // chance.
  if (::stat(path.toLocal8Bit().constData(), &info) != 0) return -1;
  return int(info.st_mode & 0777);
}

TEST(SqliteTest, ValuesAreBoundAndReadBack) {
  Connection db(QStringLiteral(":memory:"));
  db.exec("CREATE TABLE t(a TEXT, b BLOB, c INTEGER, d TEXT)");
  Statement insert(db, "INSERT INTO t VALUES (?1, ?2, ?3, ?4)");
  insert.bind(1, QStringLiteral("x'); DROP TABLE t; --"))
      .bind(2, QByteArray("\0\1\2", 3))
      .bind(3, qint64(1) << 40)
      .bind(4, std::optional<QString>())
      .run();
  Statement select(db, "SELECT a, b, c, d FROM t");
  ASSERT_TRUE(select.step());
  EXPECT_EQ(select.text(0), QStringLiteral("x'); DROP TABLE t; --"));
  // The explicit length matters: the data starts with a zero byte, and a plain C string would end
  // there.
  EXPECT_EQ(select.blob(1), QByteArray("\0\1\2", 3));
  EXPECT_EQ(select.integer(2), qint64(1) << 40);
  EXPECT_EQ(select.optionalText(3), std::nullopt);
  EXPECT_FALSE(select.step());
}

TEST(SqliteTest, FailuresCarryTheirCodeAndCanBeTranslated) {
  Connection db(QStringLiteral(":memory:"));
  db.exec("CREATE TABLE t(a TEXT PRIMARY KEY)");
  Statement insert(db, "INSERT INTO t VALUES (?1)");
  insert.bind(1, QStringLiteral("k")).run();
  try {
    // Binding again is allowed because the first run ended in a reset.
    insert.bind(1, QStringLiteral("k")).run();
    FAIL() << "a duplicate key was accepted";
  } catch (const SqliteError& error) {
    EXPECT_EQ(error.primaryCode(), SQLITE_CONSTRAINT);
    // The extended code is 1555, that is 19 + 6 * 256; its low byte, 19, is SQLITE_CONSTRAINT.
    EXPECT_EQ(error.code(), SQLITE_CONSTRAINT_PRIMARYKEY);
    EXPECT_FALSE(error.isTransient());
  }
  EXPECT_THROW(Statement(db, "SELECT nonsense FROM nowhere"), SqliteError);

  struct Mine {
    int code;
  };
  Connection translated(QStringLiteral(":memory:"), {.translate = [](const SqliteError& e) { throw Mine{e.code()}; }});
  // Mine does not derive from SqliteError, so this passes only if the translator's exception is
  // the one that leaves exec.
  EXPECT_THROW(translated.exec("NOT SQL"), Mine);
}

// A cursor left mid-way holds a read transaction; in WAL mode that blocks a
// full checkpoint by another connection until the statement is reset.
TEST(SqliteTest, AnAbandonedCursorReleasesItsReadLock) {
  QTemporaryDir dir;
  const QString path = dir.filePath("db.sqlite");
  Connection writer(path);
  writer.exec("CREATE TABLE t(a INTEGER)");
  writer.exec("INSERT INTO t VALUES (1), (2), (3)");
  Connection reader(path);
  Statement scan(reader, "SELECT a FROM t", Statement::Lifetime::Cached);
  const auto checkpointBlocked = [&] {
    int log = 0, done = 0;
    sqlite3_wal_checkpoint_v2(writer.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &done);
    // `log` counts the frames in the WAL and `done` those already copied to the database. A
    // passive checkpoint does not wait for readers, so it stops short at a frame that an open
    // reader still holds back.
    return done < log;
  };
  try {
    StatementUse use(scan);
    ASSERT_TRUE(use->step());
    // The first step fixed the reader's snapshot, so this commit adds frames beyond it that the
    // checkpoint cannot finish.
    writer.exec("INSERT INTO t VALUES (4)");
    EXPECT_TRUE(checkpointBlocked()) << "the open cursor pins the WAL";
    // Unwinding destroys `use`, which resets the scan although rows remain; `scan` itself lives
    // on.
    throw std::runtime_error("a row callback failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(checkpointBlocked()) << "the use ended with the scope";
}

TEST(SqliteTest, FilesAreOwnerOnlyIncludingWalAndShm) {
  QTemporaryDir dir;
  const QString path = dir.filePath("db.sqlite");
  // Files that already exist with wide modes are narrowed on open.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    QFile file(path + suffix);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ::chmod((path + suffix).toLocal8Bit().constData(), 0666);
  }
  QFile::remove(path + "-wal");
  QFile::remove(path + "-shm");
  ::chmod(path.toLocal8Bit().constData(), 0644);
  {
    // Only the main file is left, at 0644. Opening narrows it to 0600 before SQLite creates the
    // other two, which take over its mode.
    Connection db(path);
    db.exec("CREATE TABLE t(a)");
    db.exec("INSERT INTO t VALUES (1)");
    // Checked while the connection is open, since closing the last one normally deletes the -wal
    // and -shm files.
    for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(modeOf(path + suffix), 0600) << suffix;
  }
  const QString fresh = dir.filePath("fresh.sqlite");
  // With a zero umask nothing is masked off, so 0600 must come from the mode asked for at
  // creation. The umask belongs to the whole process and is restored below.
  const mode_t previous = ::umask(0);
  {
    Connection db(fresh);
    db.exec("CREATE TABLE t(a)");
    for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(modeOf(fresh + suffix), 0600) << suffix;
  }
  ::umask(previous);
}

TEST(SqliteTest, TransactionsRollBackWhenTheBodyThrows) {
  Connection db(QStringLiteral(":memory:"));
  db.exec("CREATE TABLE t(a INTEGER)");
  EXPECT_THROW(transaction(db,
                           [&] {
                             // The temporary statement is finalized at the end of this line, so
                             // the insert has completed before the throw and the rollback has a
                             // real row to undo.
                             Statement(db, "INSERT INTO t VALUES (1)").run();
                             throw std::runtime_error("no");
                           }),
               std::runtime_error);
  Statement count(db, "SELECT COUNT(*) FROM t");
  ASSERT_TRUE(count.step());
  EXPECT_EQ(count.integer(0), 0);
}

}  // namespace
}  // namespace qv::platform::sqlite
