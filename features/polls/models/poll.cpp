/*
 * Decides whether a poll is open at a given moment and folds both stored vote shapes into one
 * sorted set without duplicates.
 */
#include "features/polls/models/poll.h"

namespace qv::polls {

bool Poll::isOpen(const core::DateTime& now) const {
  if (status == PollStatus::closed) return false;
  return !closesAt || now < *closesAt;
}

std::set<qint64> chosenOptionIndexes(const Vote& vote) {
  if (!vote.optionIndexes.isEmpty()) return {vote.optionIndexes.begin(), vote.optionIndexes.end()};
  if (vote.optionIndex) return {*vote.optionIndex};
  return {};
}

}  // namespace qv::polls
