#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/polls/models/poll.h"
#include "platform/async/stream.h"
#include "platform/async/task.h"
#include "platform/docdb/typed.h"

namespace qv::polls {

// Every read and write of a team's polls and their votes. Failures reach
// the caller unchanged.
class PollRepository {
 public:
  explicit PollRepository(platform::docdb::Database& database) : m_database(&database) {}

  platform::docdb::TypedCollectionReference<Poll> pollsCollection(const QString& teamId) const;
  platform::docdb::TypedDocumentReference<Poll> pollDocument(const QString& teamId, const QString& pollId) const;
  platform::docdb::TypedCollectionReference<Vote> pollVotesCollection(const QString& teamId,
                                                                      const QString& pollId) const;
  platform::docdb::TypedDocumentReference<Vote> pollVoteDocument(const QString& teamId, const QString& pollId,
                                                                 const QString& uid) const;

  // Newest first; a poll that does not read fails the whole list.
  platform::async::Stream<std::vector<Poll>> watchPolls(const QString& teamId) const;
  platform::async::Stream<std::vector<Vote>> watchVotes(const QString& teamId, const QString& pollId) const;
  // None while the member has not voted.
  platform::async::Stream<std::optional<Vote>> watchMyVote(const QString& teamId, const QString& pollId,
                                                           const QString& uid) const;

  // Under a generated id.
  platform::async::Task<> addPoll(QString teamId, Poll poll) const;
  // Replaces the member's vote whole: the choices in the order given, the
  // older single index as null, stamped `votedAt`.
  platform::async::Task<> setVote(QString teamId, QString pollId, QString uid, QList<qint64> optionIndexes,
                                  core::DateTime votedAt) const;
  // Takes the member's vote back: nothing of it stays.
  platform::async::Task<> deleteVote(QString teamId, QString pollId, QString uid) const;
  // An update: it fails when the poll is gone.
  platform::async::Task<> markPollClosed(QString teamId, QString pollId) const;

  bool operator==(const PollRepository&) const = default;

 private:
  platform::docdb::Database* m_database;
};

}  // namespace qv::polls
