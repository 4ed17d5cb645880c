#include "platform/remote/commit_queue.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <map>
#include <utility>

#include "platform/remote/write_log.h"

namespace qv::platform::remote {

namespace {

Q_LOGGING_CATEGORY(lcCommits, "qv.remote.commits")

}  // namespace

CommitQueue::CommitQueue(docdb::Engine& engine, WriteLog& writes, QObject* parent)
    : QObject(parent), m_engine(engine), m_writes(writes) {}

void CommitQueue::enqueue(QString caller, QString writeId, docdb::PendingCommit commit, Answer answer) {
  if (m_queued.empty()) QMetaObject::invokeMethod(this, &CommitQueue::flush, Qt::QueuedConnection);
  m_queued.push_back(Queued{std::move(caller), std::move(writeId), std::move(commit), std::move(answer)});
}

void CommitQueue::flush() {
  // Answers may queue the next group's writes.
  std::vector<Queued> group;
  group.swap(m_queued);

  std::vector<WriteLog::Key> keys;
  keys.reserve(group.size());
  for (const Queued& write : group) keys.emplace_back(write.caller, write.writeId);
  std::vector<bool> logged;
  try {
    logged = m_writes.containsEach(keys);
  } catch (...) {
    // Which of them were applied is unknown, so none is now: each fails and may come again.
    const std::exception_ptr failure = std::current_exception();
    for (Queued& write : group) write.answer(failure);
    return;
  }

  // Each write's slot among the commits, or the earlier write of the group
  // it repeats; none for a write the log already holds.
  constexpr size_t kApplied = size_t(-1);
  std::vector<docdb::PendingCommit> commits;
  std::vector<size_t> slotOf(group.size(), kApplied);
  std::map<WriteLog::Key, size_t> inGroup;
  for (size_t i = 0; i < group.size(); ++i) {
    if (logged[i]) continue;
    if (const auto earlier = inGroup.find(keys[i]); earlier != inGroup.end()) {
      slotOf[i] = earlier->second;
      continue;
    }
    slotOf[i] = commits.size();
    inGroup.emplace(std::move(keys[i]), commits.size());
    commits.push_back(std::move(group[i].commit));
  }

  std::vector<std::exception_ptr> outcomes = m_engine.commitEach(std::move(commits));

  std::vector<WriteLog::Key> applied;
  for (const auto& [key, slot] : inGroup) {
    if (!outcomes[slot]) applied.push_back(key);
  }
  try {
    m_writes.rememberAll(applied);
  } catch (const std::exception& error) {
    // The writes are in the store, so they are answered as applied; only a
    // retry of one of them could now apply it twice.
    qCWarning(lcCommits) << "could not remember" << applied.size() << "write ids:" << error.what();
  }
  for (size_t i = 0; i < group.size(); ++i) {
    const std::exception_ptr outcome = slotOf[i] == kApplied ? nullptr : outcomes[slotOf[i]];
    group[i].answer(outcome);
  }
}

}  // namespace qv::platform::remote
