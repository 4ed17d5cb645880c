#pragma once

#include <vector>

#include "features/teams/models/team.h"
#include "features/teams/state/my_teams/team_summary.h"
#include "platform/state/providers.h"

namespace qv::teams {

platform::async::Stream<std::vector<Team>> myTeamsOf(platform::state::Ref& ref);
platform::async::Task<std::vector<TeamSummary>> myTeamSummariesOf(platform::state::Ref& ref);

// The teams named by the signed-in user's teamIds, live: read in chunks of
// at most 30 ids and joined once every chunk has answered, chunk by chunk in
// the order of teamIds. Empty while the user document loads, after it
// failed and while signed out; started again on every change of the user
// document.
extern const platform::state::StreamProvider<std::vector<Team>> myTeamsProvider;

// A summary of each of those teams, running seasons first, then by name. A
// team whose summary fails is logged and left out.
extern const platform::state::FutureProvider<std::vector<TeamSummary>> myTeamSummariesProvider;

}  // namespace qv::teams
