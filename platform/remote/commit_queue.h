#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <vector>

#include "platform/docdb/engine.h"

namespace qv::platform::remote {

class WriteLog;

// Group commit: the writes of every app that arrive in one turn of the event
// loop wait for the next turn and go to the store in one transaction. Each
// is still checked and answered on its own, and a write whose id the log
// (or the group) already holds is answered without applying it again.
class CommitQueue final : public QObject {
  Q_OBJECT

 public:
  // Null: the write is applied (or was already).
  using Answer = std::function<void(std::exception_ptr)>;

  CommitQueue(docdb::Engine& engine, WriteLog& writes, QObject* parent = nullptr);

  void enqueue(QString caller, QString writeId, docdb::PendingCommit commit, Answer answer);

 private:
  struct Queued {
    QString caller;
    QString writeId;
    docdb::PendingCommit commit;
    Answer answer;
  };

  void flush();

  docdb::Engine& m_engine;
  WriteLog& m_writes;
  std::vector<Queued> m_queued;
};

}  // namespace qv::platform::remote
