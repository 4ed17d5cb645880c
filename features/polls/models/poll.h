#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <set>

#include "core/records/enum_names.h"
#include "core/records/record.h"
#include "core/time/date_time.h"

namespace qv::polls {

QV_ENUM(PollStatus, open, closed);

// teams/{teamId}/polls/{pollId}. `voteCounts` holds one tally per option;
// the app writes it (all zeros) only when it creates the poll, and the
// backend keeps it in step with the votes. Readers accept a list shorter or
// longer than `options`. `voterCount`, also the backend's, is how many
// people voted (a vote for several options is one voter); 0 when absent.
struct Poll {
  std::optional<QString> id;
  QString question;
  QList<QString> options;
  bool anonymous = false;
  bool allowMultiple = false;
  std::optional<core::DateTime> closesAt;
  QList<qint64> voteCounts;
  qint64 voterCount = 0;
  PollStatus status = PollStatus::open;
  QString createdBy;
  core::DateTime createdAt;

  // Not closed, and before `closesAt` when it has one: at the closing
  // instant the poll counts as closed. Nothing stores the deadline's passing.
  bool isOpen(const core::DateTime& now) const;

  QV_RECORD(Poll, QV_KEY(id), QV_F(question), QV_F(options), QV_F(anonymous).orDefault(),
            QV_F(allowMultiple).orDefault(), QV_F(closesAt), QV_F(voteCounts), QV_F(voterCount).orDefault(),
            QV_F(status).whenAbsent(PollStatus::open), QV_F(createdBy), QV_F(createdAt))
};

// teams/{teamId}/polls/{pollId}/votes/{uid}. Unlike other records it keeps
// its key as data: `uid` is read from the document's own field and written
// with it. `optionIndex` is the single-choice form of older votes; the app
// writes it as null and puts every choice in `optionIndexes`.
struct Vote {
  QString uid;
  QList<qint64> optionIndexes;
  std::optional<qint64> optionIndex;
  core::DateTime votedAt;

  QV_RECORD(Vote, QV_F(uid), QV_F(optionIndexes), QV_F(optionIndex), QV_F(votedAt))
};

// The options a vote stands for: its `optionIndexes` when there are any,
// else its older single `optionIndex`, else nothing.
std::set<qint64> chosenOptionIndexes(const Vote& vote);

}  // namespace qv::polls
