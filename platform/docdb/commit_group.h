#pragma once

#include <QObject>
#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

#include "platform/async/task.h"
#include "platform/docdb/engine.h"

namespace qv::platform::docdb {

// The in-process group commit, as the server groups its apps' writes: the
// commits every session makes in one turn of the event loop go to the store
// together at the next turn, in one store transaction. Each is still
// resolved, checked and answered on its own (Engine::commitEach), in the
// order they came.
class CommitGroup final {
 public:
  // `context` schedules the next turn's write; it dies with the engine.
  CommitGroup(Engine& engine, QObject& context);
  CommitGroup(const CommitGroup&) = delete;
  CommitGroup& operator=(const CommitGroup&) = delete;

  // Completes once the commit is in the store; rethrows its own failure.
  async::Task<> commit(PendingCommit commit);
  // Writes and answers what waits now, so that an access the engine makes
  // at once (a recursive delete) comes after the commits made before it.
  void flush();

 private:
  struct Answer {
    bool done = false;
    std::exception_ptr failure;
    std::coroutine_handle<> waiter;
    void settle(std::exception_ptr outcome);
  };
  // An awaiter with a constructor: GCC 12 destroys a braced aggregate
  // temporary twice when it is co_awaited.
  struct AnswerAwaiter {
    explicit AnswerAwaiter(std::shared_ptr<Answer> answer) : answer(std::move(answer)) {}
    std::shared_ptr<Answer> answer;
    bool await_ready() const noexcept { return answer->done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { answer->waiter = handle; }
    void await_resume() const;
  };
  struct Waiting {
    PendingCommit commit;
    std::shared_ptr<Answer> answer;
  };

  std::vector<std::exception_ptr> writeTogether(std::vector<Waiting>& group);

  Engine& m_engine;
  QObject& m_context;
  std::vector<Waiting> m_waiting;
};

}  // namespace qv::platform::docdb
