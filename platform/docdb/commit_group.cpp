#include "platform/docdb/commit_group.h"

#include <QMetaObject>
#include <utility>

namespace qv::platform::docdb {

void CommitGroup::Answer::settle(std::exception_ptr outcome) {
  done = true;
  failure = std::move(outcome);
  if (auto waiting = std::exchange(waiter, {})) waiting.resume();
}

void CommitGroup::AnswerAwaiter::await_resume() const {
  if (answer->failure) std::rethrow_exception(answer->failure);
}

CommitGroup::CommitGroup(Engine& engine, QObject& context) : m_engine(engine), m_context(context) {}

async::Task<> CommitGroup::commit(PendingCommit commit) {
  auto answer = std::make_shared<Answer>();
  if (m_waiting.empty())
    QMetaObject::invokeMethod(
        &m_context, [this] { flush(); }, Qt::QueuedConnection);
  m_waiting.push_back(Waiting{std::move(commit), answer});
  AnswerAwaiter answered(answer);
  co_await answered;
}

void CommitGroup::flush() {
  // The answers may start the next group's commits.
  std::vector<Waiting> group;
  group.swap(m_waiting);
  if (group.empty()) return;
  std::vector<std::exception_ptr> outcomes = writeTogether(group);
  for (size_t i = 0; i < group.size(); ++i) group[i].answer->settle(std::move(outcomes[i]));
}

std::vector<std::exception_ptr> CommitGroup::writeTogether(std::vector<Waiting>& group) {
  // A commit alone needs none of the staging that lets later commits read
  // the earlier ones': a bulk batch builds no documents it does not keep.
  if (group.size() == 1) {
    PendingCommit& alone = group.front().commit;
    try {
      m_engine.commit(std::move(alone.ops), alone.caller, alone.reads);
      return {nullptr};
    } catch (...) {
      return {std::current_exception()};
    }
  }
  std::vector<PendingCommit> commits;
  commits.reserve(group.size());
  for (Waiting& waiting : group) commits.push_back(std::move(waiting.commit));
  return m_engine.commitEach(std::move(commits));
}

}  // namespace qv::platform::docdb
