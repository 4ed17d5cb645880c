/*
 * Maps a team's polls and votes onto document paths and turns reads and writes into typed streams
 * and tasks. The collection helpers pair a path with its record converter, the document helpers
 * build on them, and the watchers and writers go through both, so a path is chosen in one place.
 * Watchers unwrap each snapshot into plain records, while each writer awaits a single database
 * operation.
 */
#include "features/polls/data/poll_repository.h"

#include "core/records/enum_names.h"
#include "core/records/record_converter.h"
#include "features/polls/models/poll_paths.h"
#include "platform/docdb/database.h"

namespace qv::polls {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

}  // namespace

docdb::TypedCollectionReference<Poll> PollRepository::pollsCollection(const QString& teamId) const {
  return m_database->collection(pollsPath(teamId)).withConverter(core::records::converter<Poll>());
}

docdb::TypedDocumentReference<Poll> PollRepository::pollDocument(const QString& teamId, const QString& pollId) const {
  return pollsCollection(teamId).doc(pollId);
}

docdb::TypedCollectionReference<Vote> PollRepository::pollVotesCollection(const QString& teamId,
                                                                          const QString& pollId) const {
  return m_database->collection(votesPath(teamId, pollId)).withConverter(core::records::converter<Vote>());
}

docdb::TypedDocumentReference<Vote> PollRepository::pollVoteDocument(const QString& teamId, const QString& pollId,
                                                                     const QString& uid) const {
  // The member's uid is the document's key, so a member has at most one vote per poll and a later
  // one lands on the same document.
  return pollVotesCollection(teamId, pollId).doc(uid);
}

async::Stream<std::vector<Poll>> PollRepository::watchPolls(const QString& teamId) const {
  return pollsCollection(teamId)
      .orderBy(QStringLiteral("createdAt"), docdb::Direction::Descending)
      .snapshots()
      .map([](const docdb::TypedQuerySnapshot<Poll>& snapshot) { return snapshot.records(); });
}

async::Stream<std::vector<Vote>> PollRepository::watchVotes(const QString& teamId, const QString& pollId) const {
  return pollVotesCollection(teamId, pollId).snapshots().map([](const docdb::TypedQuerySnapshot<Vote>& snapshot) {
    return snapshot.records();
  });
}

async::Stream<std::optional<Vote>> PollRepository::watchMyVote(const QString& teamId, const QString& pollId,
                                                               const QString& uid) const {
  return pollVoteDocument(teamId, pollId, uid).snapshots().map([](const docdb::TypedDocumentSnapshot<Vote>& snapshot) {
    return snapshot.data();
  });
}

// The writers take their arguments by value because a coroutine copies such parameters into its
// frame, where they outlive a suspension; a reference could dangle.
async::Task<> PollRepository::addPoll(QString teamId, Poll poll) const {
  const docdb::TypedCollectionReference<Poll> polls = pollsCollection(teamId);
  async::Task<docdb::TypedDocumentReference<Poll>> adding = polls.add(poll);
  // The new document's reference is dropped, so a caller learns of the generated id only by
  // watching the polls.
  co_await std::move(adding);
}

async::Task<> PollRepository::setVote(QString teamId, QString pollId, QString uid, QList<qint64> optionIndexes,
                                      core::DateTime votedAt) const {
  // The uid goes into the record as well as into the path, since reading a vote takes it from the
  // field and not from the key.
  const Vote vote{
      .uid = uid, .optionIndexes = std::move(optionIndexes), .optionIndex = std::nullopt, .votedAt = votedAt};
  const docdb::TypedDocumentReference<Vote> document = pollVoteDocument(teamId, pollId, uid);
  async::Task<> writing = document.set(vote);
  co_await std::move(writing);
}

async::Task<> PollRepository::deleteVote(QString teamId, QString pollId, QString uid) const {
  const docdb::TypedDocumentReference<Vote> document = pollVoteDocument(teamId, pollId, uid);
  async::Task<> deleting = document.deleteDocument();
  co_await std::move(deleting);
}

async::Task<> PollRepository::markPollClosed(QString teamId, QString pollId) const {
  // Just the status field is sent, so tallies the backend changes in the meantime are not
  // overwritten by an older copy of the poll.
  docdb::FieldUpdates closing{{docdb::FieldPath(QStringLiteral("status")), core::enumName(PollStatus::closed)}};
  const docdb::TypedDocumentReference<Poll> document = pollDocument(teamId, pollId);
  async::Task<> writing = document.update(std::move(closing));
  co_await std::move(writing);
}

}  // namespace qv::polls
