/*
 * Decides who may close a poll and words its turnout line, using only values that were gathered
 * beforehand.
 */
#include "features/polls/views/polls_tab_data.h"

namespace qv::polls {

bool PollsTabData::mayClose(const Poll& poll) const {
  // A true result therefore promises that poll.id holds a value.
  if (!poll.id || !poll.isOpen(now)) return false;
  return isManager || (uid && poll.createdBy == *uid);
}

QString pollVotedLine(const PollWithResults& entry, qsizetype playerCount) {
  const QString voted = QStringLiteral("%1 of %2 voted").arg(entry.results.voterCount).arg(playerCount);
  return entry.creatorName ? *entry.creatorName + QStringLiteral(" · ") + voted : voted;
}

}  // namespace qv::polls
