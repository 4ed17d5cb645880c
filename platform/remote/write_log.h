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
  WriteLog(const QString& file, std::chrono::minutes memory, async::Clock& clock);
  ~WriteLog();
  WriteLog(const WriteLog&) = delete;
  WriteLog& operator=(const WriteLog&) = delete;

  bool contains(const QString& caller, const QString& writeId) const;
  void remember(const QString& caller, const QString& writeId);
  // Several (caller, write id) pairs in one transaction.
  void rememberAll(const std::vector<std::pair<QString, QString>>& writes);

 private:
  void insert(const QString& caller, const QString& writeId);
  void forgetOld();

  std::unique_ptr<sqlite::Connection> m_db;
  std::chrono::minutes m_memory;
  async::Clock& m_clock;
  int m_sinceCleanup = 0;
};

}  // namespace qv::platform::remote
