/*
 * Runs the actions a member takes on polls: creating, voting, closing and reminding. Each method
 * reads what it needs from providers, packs the repository call into a function and hands that to
 * step() or runAction(), then awaits it. Creating and voting need a signed-in member and stop
 * early without one.
 */
#include "features/polls/state/poll_controllers.h"

#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/polls/state/poll_providers.h"

namespace qv::polls {

namespace {

namespace async = platform::async;

// Gives a write, which has no result of its own, the value true, so it fits a step that yields a
// bool. A failed write throws at the co_await and never reaches true.
async::Task<bool> written(async::Task<> write) {
  co_await std::move(write);
  co_return true;
}

// Wraps the count in an optional, the result type the reminder's step is given.
async::Task<std::optional<int>> counted(async::Task<int> call) { co_return co_await std::move(call); }

}  // namespace

async::Task<> CreatePoll::createPoll(QString teamId, QString question, QList<QString> options, bool anonymous,
                                     bool allowMultiple, std::optional<core::DateTime> closesAt) {
  const std::optional<QString> uid = ref().read(accounts::currentUidProvider);
  // Signed out, the method ends before any step starts.
  if (!uid) co_return;
  const PollRepository polls = ref().read(pollRepositoryProvider);
  // The id is left unset because the database generates it, and voterCount keeps its default of 0.
  // The tallies get one zero per option: three options give {0, 0, 0}.
  const Poll poll{.question = question,
                  .options = options,
                  .anonymous = anonymous,
                  .allowMultiple = allowMultiple,
                  .closesAt = closesAt,
                  .voteCounts = QList<qint64>(options.size(), 0),
                  .status = PollStatus::open,
                  .createdBy = *uid,
                  .createdAt = accounts::nowOn(*ref().read(accounts::clockProvider))};
  // The repository and the poll are captured by value, so the function doesn't depend on this
  // coroutine's locals.
  std::function<async::Task<bool>()> body = [polls, teamId, poll] { return written(polls.addPoll(teamId, poll)); };
  async::Task<bool> running = step(std::move(body));
  co_await std::move(running);
}

async::Task<bool> PollActions::castVote(QList<qint64> optionIndexes, QString pollId, QString teamId) {
  const std::optional<QString> uid = ref().read(accounts::currentUidProvider);
  if (!uid) co_return false;
  const PollRepository polls = ref().read(pollRepositoryProvider);
  // Read before the body is built, so the vote carries the time of the call and not that of the
  // write.
  const core::DateTime now = accounts::nowOn(*ref().read(accounts::clockProvider));
  std::function<async::Task<>()> body = [=] {
    // An empty choice means taking the vote back, so the document is deleted instead of stored
    // with no options.
    return optionIndexes.isEmpty() ? polls.deleteVote(teamId, pollId, *uid)
                                   : polls.setVote(teamId, pollId, *uid, optionIndexes, now);
  };
  async::Task<bool> running = runAction(*this, std::move(body));
  // The caller gets the action's own bool; false also stands for being signed out, as above.
  co_return co_await std::move(running);
}

async::Task<> PollActions::closePoll(QString pollId, QString teamId) {
  const PollRepository polls = ref().read(pollRepositoryProvider);
  std::function<async::Task<>()> body = [=] { return polls.markPollClosed(teamId, pollId); };
  // Unlike in castVote, the bool is not passed on to the caller.
  async::Task<bool> running = runAction(*this, std::move(body));
  co_await std::move(running);
}

async::Task<> PollReminder::remind(QString pollId, QString teamId) {
  const PollFunctionsRepository functions = ref().read(pollFunctionsRepositoryProvider);
  // Copies the ids and the repository, which itself holds just a pointer to the functions service.
  std::function<async::Task<std::optional<int>>()> body = [=] {
    return counted(functions.sendPollReminder(pollId, teamId));
  };
  async::Task<bool> running = step(std::move(body));
  co_await std::move(running);
}

QString pollReminderMessage(int remindedCount) {
  // 0 is a normal answer and not a failure, so it gets its own sentence instead of "Reminded 0
  // players."
  if (remindedCount == 0) return QStringLiteral("Everyone has already voted.");
  return QStringLiteral("Reminded %1 %2.")
      .arg(remindedCount)
      .arg(remindedCount == 1 ? QStringLiteral("player") : QStringLiteral("players"));
}

const platform::state::NotifierProvider<CreatePoll> createPollProvider("createPollProvider");
const platform::state::NotifierProvider<PollActions> pollActionsProvider("pollActionsProvider");
const platform::state::NotifierProvider<PollReminder> pollReminderProvider("pollReminderProvider");

}  // namespace qv::polls
