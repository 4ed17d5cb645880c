#pragma once

#include <QString>
#include <vector>

#include "features/leagues/models/league_team_candidate.h"
#include "platform/state/providers.h"

namespace qv::leagues {

platform::async::Task<LeagueTeamInviteInfo> leagueTeamInviteInfoOf(platform::state::Ref& ref, QString code);
platform::async::Task<std::vector<LeagueTeamCandidate>> myManagedTeamsOf(platform::state::Ref& ref);

// What getLeagueTeamInviteInfo says of a code, asked once per watch of the
// code as given; the callable's error when it fails. Works signed out.
extern const platform::state::FutureProvider<LeagueTeamInviteInfo>::Family<QString> leagueTeamInviteInfoProvider;
// The signed-in user's teams on which the user is an admin or coach, in
// compareLeagueTeamCandidates order; computed again whenever the teams or
// one of those memberships change. Empty while signed out.
extern const platform::state::FutureProvider<std::vector<LeagueTeamCandidate>> myManagedTeamsProvider;

}  // namespace qv::leagues
