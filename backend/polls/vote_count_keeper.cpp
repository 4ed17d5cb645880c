/*
 * Turns writes of votes into the tally stored on their poll. Two sources feed `count`: the
 * listener set up by `follow`, and `countEveryPoll`, which covers what was written before it
 * listened. `count` starts at most one `keepCounting` for a poll at a time, and that repeats
 * `countOnce` while further writes are noted. Failures go through the shared State to `m_again`,
 * which calls `follow` again later. The State's sets carry no lock, so callbacks and coroutines
 * have to run on one thread.
 */
#include "backend/polls/vote_count_keeper.h"

#include <QRegularExpression>
#include <algorithm>
#include <exception>
#include <functional>
#include <set>

#include "core/records/record.h"
#include "features/polls/models/poll_paths.h"
#include "platform/async/clock.h"
#include "platform/async/task.h"
#include "platform/docdb/database.h"

namespace qv::backend::polls {

namespace async = platform::async;
namespace docdb = platform::docdb;
using namespace qv::polls;

// What the keeper's counts share with it; they may outlive it.
struct VoteCountKeeper::State {
  // Weak, so that the State does not keep the database open; a count holds it only while it runs.
  std::weak_ptr<docdb::Database> trusted;
  // Cleared by the destructor. `failed` captures the keeper itself, so it may be called only while
  // this is true.
  bool alive = true;
  std::set<QString> counting;  // polls whose votes are being counted
  std::set<QString> again;     // written to while counted: count once more
  std::function<void(std::exception_ptr)> failed;
};

namespace {

// teams/{teamId}/polls/{pollId}, the poll of a vote two segments below it.
QString pollPathOf(const QString& votePath) {
  // For teams/t1/polls/p1/votes/bob the inner search finds the slash before bob, the outer one the
  // slash before votes, and what is left of that is teams/t1/polls/p1.
  return votePath.left(votePath.lastIndexOf(QLatin1Char('/'), votePath.lastIndexOf(QLatin1Char('/')) - 1));
}

// A collection group takes in collections of that name at any depth: teams/t1/polls/p1 passes,
// teams/t1/seasons/s1/polls/p1 does not.
bool isPollPath(const QString& path) {
  static const QRegularExpression shape(QStringLiteral("^teams/[^/]+/polls/[^/]+$"));
  return shape.match(path).hasMatch();
}

async::Task<> countOnce(std::shared_ptr<docdb::Database> trusted, QString pollPath) {
  const docdb::DocumentReference reference = trusted->doc(pollPath);
  async::Task<docdb::DocumentSnapshot> reading = reference.get();
  const docdb::DocumentSnapshot snapshot = co_await reading;
  // A vote can be written or deleted under a poll that is gone; there is no tally to keep then.
  if (!snapshot.exists()) co_return;
  Poll poll;
  try {
    poll = core::fromData<Poll>(snapshot.data(), snapshot.id());
  } catch (const std::exception& error) {
    // A poll that does not read keeps its tally until it is mended.
    qWarning("[polls] vote counts skipped %s: %s", qPrintable(pollPath), error.what());
    co_return;
  }
  const docdb::CollectionReference votesOf =
      trusted->collection(pollPath + QLatin1Char('/') + QString::fromLatin1(kVotesCollection));
  async::Task<docdb::QuerySnapshot> listing = votesOf.get();
  const docdb::QuerySnapshot stored = co_await listing;
  std::vector<Vote> votes;
  for (const docdb::DocumentSnapshot& doc : stored.docs()) {
    try {
      votes.push_back(core::fromData<Vote>(doc.data(), doc.id()));
    } catch (const std::exception& error) {
      // Only this vote is left out; the others are still counted.
      qWarning("[polls] vote counts skipped a vote of %s: %s", qPrintable(pollPath), error.what());
    }
  }
  const QList<qint64> counts = countVotes(poll, votes);
  const qint64 voters = countVoters(poll, votes);
  // Saves the write when nothing changed, so counting every poll at the start writes only to those
  // whose tally is off.
  if (counts == poll.voteCounts && voters == poll.voterCount) co_return;
  docdb::Array tally;
  for (qint64 count : counts) tally.push_back(count);
  // Both numbers go in one update, so no reader sees the counts of one tally with the voters of
  // another.
  docdb::FieldUpdates update{{docdb::FieldPath(QStringLiteral("voteCounts")), std::move(tally)},
                             {docdb::FieldPath(QStringLiteral("voterCount")), voters}};
  async::Task<> writing = reference.update(std::move(update));
  co_await std::move(writing);
}

// Counts the poll until no write came in meanwhile; one count a poll at a time,
// so an older count never writes over a newer one.
async::Task<> keepCounting(std::shared_ptr<VoteCountKeeper::State> state, QString pollPath) {
  do {
    // Cleared before the votes are read: a write during the count puts the mark back and brings
    // another round. Clearing it afterwards would lose that write.
    state->again.erase(pollPath);
    const std::shared_ptr<docdb::Database> trusted = state->trusted.lock();
    if (!trusted || !state->alive) break;
    std::exception_ptr failure;
    try {
      async::Task<> counting = countOnce(trusted, pollPath);
      co_await std::move(counting);
    } catch (...) {
      failure = std::current_exception();
    }
    // Following again counts every poll, this one among them.
    if (failure && state->alive) state->failed(failure);
  } while (state->alive && state->again.contains(pollPath));
  // Nothing suspends between the loop's last look at `again` and this line, so no write can slip
  // in unnoticed.
  state->counting.erase(pollPath);
}

void count(const std::shared_ptr<VoteCountKeeper::State>& state, const QString& pollPath) {
  // The poll is being counted already, so a mark is enough. Three votes landing during one count
  // lead to one further count, not three.
  if (!state->counting.insert(pollPath).second) {
    state->again.insert(pollPath);
    return;
  }
  async::spawn(keepCounting(state, pollPath), QStringLiteral("poll vote counts"));
}

async::Task<> countEveryPoll(std::shared_ptr<VoteCountKeeper::State> state) {
  const std::shared_ptr<docdb::Database> trusted = state->trusted.lock();
  if (!trusted) co_return;
  std::vector<QString> polls;
  try {
    async::Task<docdb::QuerySnapshot> listing = trusted->collectionGroup(QString::fromLatin1(kPollsCollection)).get();
    const docdb::QuerySnapshot stored = co_await listing;
    for (const docdb::DocumentSnapshot& doc : stored.docs()) {
      if (isPollPath(doc.reference().path())) polls.push_back(doc.reference().path());
    }
  } catch (...) {
    // No poll is counted after a failed listing; following again lists them anew.
    if (state->alive) state->failed(std::current_exception());
    co_return;
  }
  for (const QString& poll : polls) {
    // Checked here because the keeper may have been destroyed while the listing was awaited.
    if (state->alive) count(state, poll);
  }
}

}  // namespace

// An index outside the options is dropped, such as 7 with three options. The chosen indexes come
// as a set, so an option named twice in one vote counts once.
QList<qint64> countVotes(const Poll& poll, const std::vector<Vote>& votes) {
  QList<qint64> counts(poll.options.size(), 0);
  for (const Vote& vote : votes) {
    for (qint64 index : chosenOptionIndexes(vote)) {
      if (index >= 0 && index < counts.size()) ++counts[index];
    }
  }
  return counts;
}

qint64 countVoters(const Poll& poll, const std::vector<Vote>& votes) {
  qint64 voters = 0;
  for (const Vote& vote : votes) {
    const std::set<qint64> chosen = chosenOptionIndexes(vote);
    // any_of adds 0 or 1: picks {0, 2} make one voter, {7} with three options none. The counts can
    // therefore add up to more than the voters.
    voters += std::any_of(chosen.begin(), chosen.end(),
                          [&poll](qint64 index) { return index >= 0 && index < poll.options.size(); });
  }
  return voters;
}

VoteCountKeeper::VoteCountKeeper(docdb::Database& trusted, async::Clock& clock)
    : m_state(std::make_shared<State>()), m_again(clock, "poll vote counts", [this] { follow(); }) {
  // Needs a database owned by a shared_ptr; shared_from_this throws otherwise.
  m_state->trusted = trusted.shared_from_this();
  // Set before the first `follow`, whose failure may need it. The old listener is cancelled first,
  // so it does not go on beside the one that `follow` sets up later.
  m_state->failed = [this](std::exception_ptr error) {
    m_changes.cancel();
    m_again.failed(std::move(error));
  };
  follow();
}

VoteCountKeeper::~VoteCountKeeper() { m_state->alive = false; }

void VoteCountKeeper::follow() {
  const std::shared_ptr<docdb::Database> trusted = m_state->trusted.lock();
  if (!trusted) return;
  m_changes = trusted->groupChanges(QString::fromLatin1(kVotesCollection))
                  .listen(
                      [this](const std::vector<docdb::DocumentSnapshot>& votes) {
                        m_again.settled();
                        std::set<QString> polls;
                        // One commit may write several votes of a poll; the set makes that a
                        // single count.
                        for (const docdb::DocumentSnapshot& vote : votes)
                          polls.insert(pollPathOf(vote.reference().path()));
                        for (const QString& poll : polls) count(m_state, poll);
                      },
                      [state = m_state](std::exception_ptr error) {
                        // Holds the State, not the keeper, so an error arriving after destruction
                        // finds `alive` false and is ignored.
                        if (state->alive) state->failed(std::move(error));
                      });
  // Started after the listener: the other way round, a vote written between the two would be seen
  // by neither.
  async::spawn(countEveryPoll(m_state), QStringLiteral("poll vote counts"));
}

}  // namespace qv::backend::polls
