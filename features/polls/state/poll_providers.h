#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/log/app_logger.h"
#include "features/polls/data/poll_functions_repository.h"
#include "features/polls/data/poll_repository.h"
#include "features/polls/models/poll.h"
#include "features/polls/models/poll_results.h"
#include "platform/async/clock.h"
#include "platform/state/providers.h"

namespace qv::polls {

extern const platform::state::Provider<PollRepository> pollRepositoryProvider;
extern const platform::state::Provider<PollFunctionsRepository> pollFunctionsRepositoryProvider;
// A team's polls, newest first.
extern const platform::state::StreamProvider<std::vector<Poll>>::Family<QString> pollsProvider;
// A poll's votes by voter (team, poll). A failing read is never an error:
// it shows no voters and tries again (see votesByUidStream).
extern const platform::state::StreamProvider<VotesByUid>::Family<QString, QString> votesByUidProvider;
// The member's own vote (team, poll, uid); none before they vote.
extern const platform::state::StreamProvider<std::optional<Vote>>::Family<QString, QString, QString> myVoteProvider;
// Every poll of the team with its tally, the signed-in member's choice and
// the creator's name, in the order of pollsProvider. The votes of an
// anonymous poll are never read.
extern const platform::state::FutureProvider<std::vector<PollWithResults>>::Family<QString> pollsWithResultsProvider;

// The votes by voter: each failed read yields an empty map, logs a warning
// and is tried again 2 seconds later, at most 4 times in all; after the
// last failure the stream ends.
platform::async::Stream<VotesByUid> votesByUidStream(PollRepository polls, platform::async::Clock& clock,
                                                     core::AppLogger& logger, QString teamId, QString pollId);

}  // namespace qv::polls
