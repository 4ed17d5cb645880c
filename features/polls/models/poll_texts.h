#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "features/polls/models/poll_results.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/uid_map.h"

namespace qv::polls {

// "Won: Friday · 1 vote", "Tie: Friday, Sunday · 3 votes each", "No votes".
QString pollResultLine(const PollResults& results);

// "CLOSES IN 2 DAYS", "CLOSES IN 1 HOUR", "CLOSES SOON"; none for a poll
// without a deadline or no longer open.
std::optional<QString> pollClosingLabel(const Poll& poll, const core::DateTime& now);

// The chosen options' texts in option order: "A, C", or "A, B +2" past two.
QString chosenOptionsSummary(const PollResults& results, const std::set<qint64>& chosen);

// The option's share in whole percent, halves away from zero.
int optionPercent(const PollOptionResult& option);

// "Typically 5 of 12 vote.": the median voter count (the upper middle for
// an even number of polls), open and closed alike.
QString pollTurnoutLine(const std::vector<PollWithResults>& entries, qsizetype playerCount);

// The players who voted for no option, in player order; none for an
// anonymous poll. A name not held reads "Unnamed player".
QStringList nonVoterNames(const PollWithResults& entry, const std::vector<teams::TeamMember>& players,
                          const teams::UidMap<QString>& names);

struct PollVoter {
  QString uid;
  QString name;
  std::optional<int> jerseyNumber;

  bool operator==(const PollVoter&) const = default;
};

// Each option's voters by option index, in the order their votes arrived.
std::map<qint64, std::vector<PollVoter>> votersByOption(const PollWithResults& entry,
                                                        const teams::UidMap<QString>& names,
                                                        const teams::UidMap<std::optional<int>>& jerseyByUid);

}  // namespace qv::polls
