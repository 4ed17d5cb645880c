#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "features/polls/models/poll_results.h"
#include "features/polls/models/poll_texts.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/uid_map.h"

namespace qv::polls {

// What the polls tab reads besides its polls, as last read.
struct PollsTabData {
  std::optional<QString> uid;
  bool isManager = false;
  std::optional<QString> teamName;
  std::vector<teams::TeamMember> players;
  teams::UidMap<QString> names;
  teams::UidMap<std::optional<int>> jerseyByUid;
  bool reminding = false;
  core::DateTime now;

  qsizetype playerCount() const { return qsizetype(players.size()); }
  // A manager, or the poll's creator, while the poll is open.
  bool mayClose(const Poll& poll) const;
  bool mayRemind() const { return isManager && !reminding; }
};

// What the tab's views do; each is the screen's handler.
struct PollsTabActions {
  std::function<void()> newPoll;
  std::function<void(const Poll&, QList<qint64>)> vote;
  std::function<void(const QString& pollId)> changeVote;
  std::function<void()> cancelChange;
  std::function<void(const Poll&)> close;
  std::function<void(const Poll&)> remind;
  std::function<void(const QString& pollId)> openClosed;
  std::function<void(const QString& pollId)> select;
  // The ticks of a multiple-choice vote being put together, by poll.
  std::function<QList<qint64>(const PollWithResults&)> pendingOf;
  std::function<void(const QString& pollId, const QList<qint64>&)> keepPending;
};

// "Ada · 3 of 8 voted", or without a known creator "3 of 8 voted".
QString pollVotedLine(const PollWithResults& entry, qsizetype playerCount);

}  // namespace qv::polls
