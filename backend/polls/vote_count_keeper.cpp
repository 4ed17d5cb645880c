#include "backend/polls/vote_count_keeper.h"

#include <exception>
#include <set>

#include "core/records/record.h"
#include "features/polls/models/poll_paths.h"
#include "platform/async/task.h"
#include "platform/docdb/database.h"

namespace qv::backend::polls {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using namespace qv::polls;

// The poll's path, two segments above a vote's.
QString pollPathOf(const QString& votePath) {
  return votePath.left(votePath.lastIndexOf(QLatin1Char('/'), votePath.lastIndexOf(QLatin1Char('/')) - 1));
}

async::Task<> recount(docdb::Database& trusted, std::shared_ptr<const VoteCountKeeper::VotesByPoll> votes,
                      QString pollPath) {
  const docdb::DocumentReference reference = trusted.doc(pollPath);
  async::Task<docdb::DocumentSnapshot> reading = reference.get();
  const docdb::DocumentSnapshot snapshot = co_await reading;
  if (!snapshot.exists()) co_return;
  Poll poll;
  try {
    poll = core::fromData<Poll>(snapshot.data(), snapshot.id());
  } catch (const std::exception& error) {
    // A poll that does not read keeps its tally until it is mended.
    qWarning("[polls] vote counts skipped %s: %s", qPrintable(pollPath), error.what());
    co_return;
  }
  const auto found = votes->find(pollPath);
  const QList<qint64> counts = countVotes(poll, found == votes->end() ? std::vector<Vote>{} : found->second);
  if (counts == poll.voteCounts) co_return;
  docdb::Array stored;
  for (qint64 count : counts) stored.push_back(count);
  docdb::FieldUpdates tally{{docdb::FieldPath(QStringLiteral("voteCounts")), std::move(stored)}};
  async::Task<> writing = reference.update(std::move(tally));
  co_await std::move(writing);
}

}  // namespace

QList<qint64> countVotes(const Poll& poll, const std::vector<Vote>& votes) {
  QList<qint64> counts(poll.options.size(), 0);
  for (const Vote& vote : votes) {
    for (qint64 index : chosenOptionIndexes(vote)) {
      if (index >= 0 && index < counts.size()) ++counts[index];
    }
  }
  return counts;
}

VoteCountKeeper::VoteCountKeeper(docdb::Database& trusted) : m_trusted(trusted) {
  m_subscription = m_trusted.collectionGroup(QString::fromLatin1(kVotesCollection))
                       .snapshots()
                       .listen([this](const docdb::QuerySnapshot& snapshot) { votesChanged(snapshot); },
                               [](std::exception_ptr) { qWarning("[polls] vote counts stopped following votes"); });
}

void VoteCountKeeper::votesChanged(const docdb::QuerySnapshot& snapshot) {
  VotesByPoll now;
  for (const docdb::DocumentSnapshot& doc : snapshot.docs()) {
    const QString pollPath = pollPathOf(doc.reference().path());
    std::vector<Vote>& votes = now[pollPath];
    try {
      votes.push_back(core::fromData<Vote>(doc.data(), doc.id()));
    } catch (const std::exception& error) {
      qWarning("[polls] vote counts skipped a vote of %s: %s", qPrintable(pollPath), error.what());
    }
  }
  std::set<QString> changed;
  for (const auto& [path, votes] : *m_votes) {
    if (!now.contains(path)) changed.insert(path);
  }
  for (const auto& [path, votes] : now) {
    const auto found = m_votes->find(path);
    if (found == m_votes->end() || found->second != votes) changed.insert(path);
  }
  *m_votes = std::move(now);
  for (const QString& path : changed)
    async::spawn(recount(m_trusted, m_votes, path), QStringLiteral("poll vote counts"));
}

}  // namespace qv::backend::polls
