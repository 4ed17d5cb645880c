/*
 * Turns a team's stored polls into live data for the screens and joins each poll with its tally,
 * the member's own choice and the creator's name. The joined list watches the simpler providers
 * for polls, members, votes and the own vote, so a change in one of them has it computed again.
 * Votes come through a retrying stream that answers a failed read with an empty map and a new
 * listening two seconds later. The state of those retries belongs to one listener and is held by
 * its subscription.
 */
#include "features/polls/state/poll_providers.h"

#include <chrono>
#include <memory>

#include "core/backend/backend_providers.h"
#include "core/log/app_logger.h"
#include "core/services/logger_provider.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/teams/state/team_providers.h"

namespace qv::polls {

namespace {

namespace async = platform::async;
namespace state = platform::state;
using namespace std::chrono_literals;

// Counts the first read as well: one read and up to three repeats. Good reads in between do not
// give attempts back.
constexpr int kVoteAttempts = 4;
// Passes after the last failure too. When reads fail at once, failures fall at 0, 2, 4 and 6
// seconds and the stream ends at 8.
constexpr auto kVoteRetryDelay = 2s;

// Should a uid occur twice, the later vote in the list wins, so each voter counts once.
VotesByUid byUid(const std::vector<Vote>& votes) {
  VotesByUid map;
  for (const Vote& vote : votes) map.insertOrAssign(vote.uid, vote);
  return map;
}

// One listener's attempts at the votes.
struct VoteAttempts {
  PollRepository polls;
  // Clock and logger are borrowed, so both must outlive the listening.
  async::Clock* clock;
  core::AppLogger* logger;
  QString teamId;
  QString pollId;
  async::Sink<VotesByUid> sink;
  async::Subscription current;
  async::TimerHandle retry;
  int failures = 0;
  bool waiting = false;  // for the next attempt
};

// Starts one listening and stores it in the attempts themselves. The callbacks therefore hold weak
// pointers: a strong one would make the attempts own themselves through the subscription, and they
// would never be freed.
void attempt(const std::shared_ptr<VoteAttempts>& attempts) {
  std::weak_ptr<VoteAttempts> weak = attempts;
  attempts->current =
      attempts->polls.watchVotes(attempts->teamId, attempts->pollId)
          .listen(
              [weak](const std::vector<Vote>& votes) {
                if (auto held = weak.lock()) held->sink.add(byUid(votes));
              },
              [weak](std::exception_ptr error) {
                const auto held = weak.lock();
                // Further errors during the wait are dropped, so one failed listening costs one
                // attempt and starts one timer.
                if (!held || held->waiting) return;
                held->waiting = true;
                ++held->failures;
                held->logger->logWarning(QStringLiteral("Could not read the votes of poll %1 (attempt %2)")
                                             .arg(held->pollId)
                                             .arg(held->failures),
                                         error);
                // The listener gets "no voters" at once instead of an error, so whoever awaits the
                // votes can go on during the retries.
                held->sink.add(VotesByUid{});
                held->retry = held->clock->startTimer(kVoteRetryDelay, [weak] {
                  const auto again = weak.lock();
                  if (!again) return;
                  again->waiting = false;
                  // The failed listening is ended before a new one takes its place, and also
                  // before the stream closes for good.
                  again->current.cancel();
                  // Failures 1, 2 and 3 lead to another attempt; the fourth closes the stream.
                  if (again->failures < kVoteAttempts) {
                    attempt(again);
                  } else {
                    again->sink.close();
                  }
                });
              },
              [weak] {
                if (auto held = weak.lock()) held->sink.close();
              });
}

// The team id is taken by value because the coroutine goes on after its caller returned, when a
// reference might no longer hold. The polls keep the order in which pollsProvider gives them.
async::Task<std::vector<PollWithResults>> pollsWithResultsOf(state::Ref& ref, QString teamId) {
  // Polls, members and uid are watched before the first co_await, so the two loads overlap instead
  // of running one after the other.
  async::Task<std::vector<Poll>> pendingPolls = ref.watch(pollsProvider(teamId).future());
  async::Task<std::vector<teams::TeamMember>> pendingMembers = ref.watch(teams::teamMembersProvider(teamId).future());
  const std::optional<QString> uid = ref.watch(accounts::currentUidProvider);
  const std::vector<Poll> polls = co_await pendingPolls;
  const std::vector<teams::TeamMember> members = co_await pendingMembers;
  teams::UidMap<QString> names;
  for (const teams::TeamMember& member : members)
    names.insertOrAssign(member.uid, member.displayName.value_or(QStringLiteral("Unnamed player")));

  std::vector<PollWithResults> entries;
  for (const Poll& poll : polls) {
    VotesByUid votes;
    // An anonymous poll, or one without an id, goes to computePollResults with an empty map.
    if (poll.id && !poll.anonymous) {
      async::Task<VotesByUid> pendingVotes = ref.watch(votesByUidProvider(teamId, *poll.id).future());
      votes = co_await pendingVotes;
    }
    std::optional<Vote> own;
    if (poll.id && uid) {
      // The own vote is taken from the list when it is there. Otherwise, as in an anonymous poll
      // or after a failed read, the member's single vote is read by itself.
      if (const Vote* listed = votes.find(*uid)) {
        own = *listed;
      } else {
        async::Task<std::optional<Vote>> pendingOwn = ref.watch(myVoteProvider(teamId, *poll.id, *uid).future());
        own = co_await pendingOwn;
      }
    }
    // A creator who is no longer a member has no entry and so no name, unlike a member without a
    // display name, who is "Unnamed player".
    const QString* creator = names.find(poll.createdBy);
    entries.push_back({.poll = poll,
                       .results = computePollResults(poll, votes),
                       .chosen = own ? chosenOptionIndexes(*own) : std::set<qint64>{},
                       .creatorName = creator ? std::optional<QString>(*creator) : std::nullopt});
  }
  co_return entries;
}

}  // namespace

async::Stream<VotesByUid> votesByUidStream(PollRepository polls, async::Clock& clock, core::AppLogger& logger,
                                           QString teamId, QString pollId) {
  return async::Stream<VotesByUid>([=, &clock, &logger](async::Sink<VotesByUid> sink) {
    auto attempts = std::make_shared<VoteAttempts>(VoteAttempts{
        .polls = polls, .clock = &clock, .logger = &logger, .teamId = teamId, .pollId = pollId, .sink = sink});
    attempt(attempts);
    // This closure keeps the attempts alive, since the timer and the listening hold weak pointers.
    // Cancelling stops both a waiting retry and a running read.
    return async::Subscription([attempts] {
      attempts->retry.cancel();
      attempts->current.cancel();
    });
  });
}

const state::Provider<PollRepository> pollRepositoryProvider("pollRepositoryProvider", [](state::Ref& ref) {
  return PollRepository(*ref.watch(core::firebaseFirestoreProvider));
});
const state::Provider<PollFunctionsRepository> pollFunctionsRepositoryProvider(
    "pollFunctionsRepositoryProvider",
    [](state::Ref& ref) { return PollFunctionsRepository(*ref.watch(core::firebaseFunctionsProvider)); });
const state::StreamProvider<std::vector<Poll>>::Family<QString> pollsProvider(
    "pollsProvider",
    [](state::Ref& ref, const QString& teamId) { return ref.watch(pollRepositoryProvider).watchPolls(teamId); });
const state::StreamProvider<VotesByUid>::Family<QString, QString> votesByUidProvider(
    "votesByUidProvider", [](state::Ref& ref, const QString& teamId, const QString& pollId) {
      return votesByUidStream(ref.watch(pollRepositoryProvider), *ref.watch(accounts::clockProvider),
                              core::readInAppLogger(ref), teamId, pollId);
    });
// The uid is part of the key, so a different member signing in gets a separate stream rather than
// the previous member's vote.
const state::StreamProvider<std::optional<Vote>>::Family<QString, QString, QString> myVoteProvider(
    "myVoteProvider", [](state::Ref& ref, const QString& teamId, const QString& pollId, const QString& uid) {
      return ref.watch(pollRepositoryProvider).watchMyVote(teamId, pollId, uid);
    });
const state::FutureProvider<std::vector<PollWithResults>>::Family<QString> pollsWithResultsProvider(
    "pollsWithResultsProvider", [](state::Ref& ref, const QString& teamId) { return pollsWithResultsOf(ref, teamId); });

}  // namespace qv::polls
