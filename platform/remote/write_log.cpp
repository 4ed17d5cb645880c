#include "platform/remote/write_log.h"

#include "platform/sqlite/sqlite.h"

namespace qv::platform::remote {

namespace {

qint64 msOf(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

constexpr int kCleanupEvery = 1000;

}  // namespace

WriteLog::WriteLog(const QString& file, std::chrono::minutes memory, async::Clock& clock)
    : m_db(std::make_unique<sqlite::Connection>(file)), m_memory(memory), m_clock(clock) {
  // A write id lost in a crash costs a possible double apply of one retried
  // write; a synced disk per write would cost every write.
  m_db->exec("PRAGMA synchronous=NORMAL");
  m_db->exec(
      "CREATE TABLE IF NOT EXISTS writes (caller TEXT NOT NULL, id TEXT NOT NULL, at INTEGER NOT NULL, "
      "PRIMARY KEY (caller, id)) WITHOUT ROWID");
  m_db->exec("CREATE INDEX IF NOT EXISTS writes_at ON writes (at)");
  forgetOld();
}

WriteLog::~WriteLog() = default;

bool WriteLog::contains(const QString& caller, const QString& writeId) const {
  sqlite::Statement find(*m_db, "SELECT 1 FROM writes WHERE caller = ?1 AND id = ?2",
                         sqlite::Statement::Lifetime::Cached);
  sqlite::StatementUse use(find);
  find.bind(1, caller).bind(2, writeId);
  return find.step();
}

void WriteLog::remember(const QString& caller, const QString& writeId) {
  insert(caller, writeId);
  if (++m_sinceCleanup >= kCleanupEvery) forgetOld();
}

void WriteLog::rememberAll(const std::vector<std::pair<QString, QString>>& writes) {
  if (writes.empty()) return;
  sqlite::transaction(*m_db, [&] {
    for (const auto& [caller, writeId] : writes) insert(caller, writeId);
  });
  m_sinceCleanup += int(writes.size());
  if (m_sinceCleanup >= kCleanupEvery) forgetOld();
}

void WriteLog::insert(const QString& caller, const QString& writeId) {
  sqlite::Statement insert(*m_db, "INSERT OR IGNORE INTO writes (caller, id, at) VALUES (?1, ?2, ?3)",
                           sqlite::Statement::Lifetime::Cached);
  sqlite::StatementUse use(insert);
  insert.bind(1, caller).bind(2, writeId).bind(3, msOf(m_clock.now()));
  insert.run();
}

void WriteLog::forgetOld() {
  m_sinceCleanup = 0;
  sqlite::Statement forget(*m_db, "DELETE FROM writes WHERE at < ?1");
  forget.bind(1, msOf(m_clock.now() - m_memory));
  forget.run();
}

}  // namespace qv::platform::remote
