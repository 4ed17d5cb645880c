/*
 * Records which (caller, write id) pairs were applied, with the time of recording, in an SQLite
 * table, and answers which of a batch are already there. The two batch methods run prepared
 * statements that live as long as the object, one transaction per batch. Expired rows go on
 * opening and again after enough recorded writes, so no timer is needed.
 */
#include "platform/remote/write_log.h"

#include "platform/auth/account_conversions.h"
#include "platform/sqlite/sqlite.h"

namespace qv::platform::remote {

namespace {

using sqlite::Statement;

constexpr int kCleanupEvery = 1000;

}  // namespace

// Prepared once: every write runs both.
struct WriteLog::Statements {
  explicit Statements(const sqlite::Connection& db)
      : find(db, "SELECT 1 FROM writes WHERE caller = ?1 AND id = ?2", Statement::Lifetime::Cached),
        insert(db, "INSERT OR IGNORE INTO writes (caller, id, at) VALUES (?1, ?2, ?3)", Statement::Lifetime::Cached) {}
  Statement find;
  Statement insert;
};

WriteLog::WriteLog(const QString& file, std::chrono::minutes memory, async::Clock& clock)
    : m_db(std::make_unique<sqlite::Connection>(file)), m_memory(memory), m_clock(clock) {
  // A write id lost in a crash costs a possible double apply of one retried
  // write; a synced disk per write would cost every write.
  m_db->exec("PRAGMA synchronous=NORMAL");
  m_db->exec(
      "CREATE TABLE IF NOT EXISTS writes (caller TEXT NOT NULL, id TEXT NOT NULL, at INTEGER NOT NULL, "
      "PRIMARY KEY (caller, id)) WITHOUT ROWID");
  // Serves the delete by age in forgetOld(); the primary key begins with the caller and cannot
  // narrow a search by time.
  m_db->exec("CREATE INDEX IF NOT EXISTS writes_at ON writes (at)");
  // Must follow the CREATE TABLE: SQLite cannot prepare a statement that names a missing table.
  m_statements = std::make_unique<Statements>(*m_db);
  forgetOld();
}

// Defined here because the unique_ptr members need Connection and Statements as complete types to
// delete them.
WriteLog::~WriteLog() = default;

std::vector<bool> WriteLog::containsEach(const std::vector<Key>& writes) const {
  std::vector<bool> known(writes.size(), false);
  if (writes.empty()) return known;
  Statement& find = m_statements->find;
  sqlite::transaction(*m_db, [&] {
    for (size_t i = 0; i < writes.size(); ++i) {
      const sqlite::StatementUse use(find);
      find.bind(1, writes[i].first).bind(2, writes[i].second);
      known[i] = find.step();
    }
  });
  return known;
}

void WriteLog::rememberAll(const std::vector<Key>& writes) {
  if (writes.empty()) return;
  Statement& insert = m_statements->insert;
  // One time for the whole batch. A pair already stored keeps its first time, since the insert
  // ignores duplicates.
  const qint64 now = auth::msSinceEpoch(m_clock.now());
  sqlite::transaction(*m_db, [&] {
    for (const auto& [caller, writeId] : writes) {
      const sqlite::StatementUse use(insert);
      insert.bind(1, caller).bind(2, writeId).bind(3, now);
      insert.run();
    }
  });
  // Counts the pairs handed in, ignored duplicates too: batches of 400 reach 400, 800, then 1200,
  // and the third one cleans up.
  m_sinceCleanup += int(writes.size());
  if (m_sinceCleanup >= kCleanupEvery) forgetOld();
}

void WriteLog::forgetOld() {
  m_sinceCleanup = 0;
  Statement forget(*m_db, "DELETE FROM writes WHERE at < ?1");
  // The comparison is strict, so a row exactly `memory` old stays.
  forget.bind(1, auth::msSinceEpoch(m_clock.now() - m_memory));
  forget.run();
}

}  // namespace qv::platform::remote
