#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "backend/core/follow_again.h"
#include "features/polls/models/poll.h"
#include "platform/async/clock.h"
#include "platform/async/subscription.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::polls {

// Keeps every poll's `voteCounts` and `voterCount` in step with its votes. It follows which
// vote documents each commit writes (not the votes themselves), and counts
// again the votes of each poll written to, writing the tally when it
// differs: a vote costs the reading of its own poll's votes, whatever the
// rest of the database holds. A vote counts once for each option it stands
// for; a changed vote moves its counts, a deleted one takes them back. Its
// own writes touch no vote, so they settle.
//
// When following or a count fails it follows again after the backend
// followers' pause (FollowAgain) and counts every poll once more, so nothing
// written meanwhile is missed. Stops following when destroyed.
class VoteCountKeeper {
 public:
  VoteCountKeeper(platform::docdb::Database& trusted, platform::async::Clock& clock);
  ~VoteCountKeeper();
  VoteCountKeeper(const VoteCountKeeper&) = delete;
  VoteCountKeeper& operator=(const VoteCountKeeper&) = delete;

  struct State;

 private:
  // Listens for vote writes, then counts every poll (what the listener
  // cannot have seen).
  void follow();

  std::shared_ptr<State> m_state;
  platform::async::Subscription m_changes;
  FollowAgain m_again;
};

// One tally per option of `poll`, from `votes`.
QList<qint64> countVotes(const qv::polls::Poll& poll, const std::vector<qv::polls::Vote>& votes);
// The people of `votes` who chose at least one option `poll` has.
qint64 countVoters(const qv::polls::Poll& poll, const std::vector<qv::polls::Vote>& votes);

}  // namespace qv::backend::polls
