#pragma once

#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "features/polls/models/poll.h"
#include "platform/async/subscription.h"
#include "platform/docdb/snapshot.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::polls {

// Keeps every poll's `voteCounts` in step with its votes: one trusted
// listener follows the votes of all polls, and after a change of a poll's
// votes the tally is counted again and written when it differs. A vote
// counts once for each option it stands for; a changed vote moves its
// counts. Its own writes touch no vote, so they settle. Stops following
// when destroyed.
class VoteCountKeeper {
 public:
  explicit VoteCountKeeper(platform::docdb::Database& trusted);
  VoteCountKeeper(const VoteCountKeeper&) = delete;
  VoteCountKeeper& operator=(const VoteCountKeeper&) = delete;

  // The votes as last delivered, by poll document path.
  using VotesByPoll = std::map<QString, std::vector<qv::polls::Vote>>;

 private:
  void votesChanged(const platform::docdb::QuerySnapshot& votes);

  platform::docdb::Database& m_trusted;
  // Shared with the recounts still running, which read the latest votes.
  std::shared_ptr<VotesByPoll> m_votes = std::make_shared<VotesByPoll>();
  platform::async::Subscription m_subscription;
};

// One tally per option of `poll`, from `votes`.
QList<qint64> countVotes(const qv::polls::Poll& poll, const std::vector<qv::polls::Vote>& votes);

}  // namespace qv::backend::polls
