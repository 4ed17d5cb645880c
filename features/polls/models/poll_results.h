#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <set>
#include <vector>

#include "features/polls/models/poll.h"
#include "features/teams/models/uid_map.h"

namespace qv::polls {

using VotesByUid = teams::UidMap<Vote>;

// One option's line of a tally.
struct PollOptionResult {
  qint64 index = 0;
  QString text;
  qint64 count = 0;          // from the poll's voteCounts
  double fraction = 0;       // of the total; 0 when nobody voted
  bool leader = false;       // the single option with the most votes
  QList<QString> voterUids;  // in the order their votes arrive

  bool operator==(const PollOptionResult&) const = default;
};

struct PollResults {
  std::vector<PollOptionResult> options;
  qint64 total = 0;
  // The votes read; when none were (an anonymous poll, or votes that
  // failed to load) the sum of the tallies of a single-choice poll, the
  // poll's own `voterCount` of a multiple-choice one.
  qint64 voterCount = 0;

  bool operator==(const PollResults&) const = default;
};

// One poll as every poll view shows it.
struct PollWithResults {
  Poll poll;
  PollResults results;
  std::set<qint64> chosen;             // the signed-in member's choice
  std::optional<QString> creatorName;  // none once the creator left the team

  bool operator==(const PollWithResults&) const = default;
};

// The tally of one poll: counts from `voteCounts` (a missing entry is 0,
// extra entries are ignored), voters from the votes.
PollResults computePollResults(const Poll& poll, const VotesByUid& votes);

// The entries whose poll is open at `now`, in order.
std::vector<PollWithResults> openPolls(const std::vector<PollWithResults>& entries, const core::DateTime& now);

std::optional<PollOptionResult> pollWinner(const PollResults& results);

}  // namespace qv::polls
