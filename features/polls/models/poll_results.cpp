/*
 * Turns a poll and the votes read for it into per-option results, then picks open polls and the
 * winner from them. Counts come from the poll's stored tallies and names from the votes, so the
 * two may disagree for a while.
 */
#include "features/polls/models/poll_results.h"

#include <algorithm>

namespace qv::polls {

PollResults computePollResults(const Poll& poll, const VotesByUid& votes) {
  const qsizetype optionCount = poll.options.size();
  std::vector<qint64> counts(optionCount, 0);
  // Both bounds matter: tallies {2} for three options give {2, 0, 0}, and a fourth tally is never
  // read.
  for (qsizetype j = 0; j < optionCount && j < poll.voteCounts.size(); ++j) counts[j] = poll.voteCounts[j];

  PollResults results;
  qint64 max = 0;
  for (qint64 count : counts) {
    results.total += count;
    max = std::max(max, count);
  }
  // A tie has no leader: {3, 1, 3} has its maximum twice. Without max > 0, a lone option with no
  // votes would lead.
  const bool singleLeader = max > 0 && std::count(counts.begin(), counts.end(), max) == 1;

  std::vector<QList<QString>> voters(optionCount);
  for (const auto& [uid, vote] : votes) {
    for (qint64 index : chosenOptionIndexes(vote)) {
      // A stored index may match no option, and using it unchecked would reach outside the vector.
      if (index >= 0 && index < optionCount) voters[index].append(uid);
    }
  }
  // Unread votes: a single choice is one pick a voter, but picks of several
  // options are not people, so the backend's count of voters stands.
  const qint64 unreadVoters = poll.allowMultiple ? poll.voterCount : results.total;
  // A voter whose indexes match no option still counts here.
  results.voterCount = votes.empty() ? unreadVoters : qint64(votes.size());

  for (qsizetype j = 0; j < optionCount; ++j) {
    results.options.push_back({.index = j,
                               .text = poll.options[j],
                               .count = counts[j],
                               .fraction = results.total == 0 ? 0.0 : double(counts[j]) / double(results.total),
                               .leader = singleLeader && counts[j] == max,
                               .voterUids = voters[j]});
  }
  return results;
}

std::vector<PollWithResults> openPolls(const std::vector<PollWithResults>& entries, const core::DateTime& now) {
  std::vector<PollWithResults> open;
  for (const PollWithResults& entry : entries) {
    if (entry.poll.isOpen(now)) open.push_back(entry);
  }
  return open;
}

std::optional<PollOptionResult> pollWinner(const PollResults& results) {
  for (const PollOptionResult& option : results.options) {
    if (option.leader) return option;
  }
  return std::nullopt;
}

}  // namespace qv::polls
