#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "platform/async/clock.h"

namespace qv::platform::sqlite {
class Connection;
}

namespace qv::platform::remote {

// The ids of the writes the server applied lately, per caller, so a write
// an app sends again (its answer was lost with the connection) is applied
// once. Kept in a file of the server's data folder, so a restart remembers
// them too; an id is forgotten after `memory`.
class WriteLog {
 public:
  using Key = std::pair<QString, QString>;  // the caller, the write id

  WriteLog(const QString& file, std::chrono::minutes memory, async::Clock& clock);
  ~WriteLog();
  WriteLog(const WriteLog&) = delete;
  WriteLog& operator=(const WriteLog&) = delete;

  // For each write, whether it was applied already; one read of the file.
  std::vector<bool> containsEach(const std::vector<Key>& writes) const;
  // In one transaction.
  void rememberAll(const std::vector<Key>& writes);

 private:
  struct Statements;

  void forgetOld();

  std::unique_ptr<sqlite::Connection> m_db;
  std::unique_ptr<Statements> m_statements;  // after m_db: finalized before it closes
  std::chrono::minutes m_memory;
  async::Clock& m_clock;
  int m_sinceCleanup = 0;
};

}  // namespace qv::platform::remote
