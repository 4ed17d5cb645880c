/*
 * Answers two lookups for bringing a team into a league: what an invite code stands for, and which
 * of the user's teams the user manages. The second goes from the team list to one membership per
 * team, keeps those with a manager role and sorts what is left by compareLeagueTeamCandidates.
 */
#include "features/leagues/state/team_links/league_team_providers.h"

#include <algorithm>
#include <optional>

#include "features/leagues/state/league_repository_providers.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/team_role.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/my_teams/my_teams_providers.h"

namespace qv::leagues {

namespace async = platform::async;

async::Task<LeagueTeamInviteInfo> leagueTeamInviteInfoOf(platform::state::Ref& ref, QString code) {
  // Read before the call: the container may be gone when it answers.
  const OrganizationFunctionsRepository functions = ref.read(organizationFunctionsRepositoryProvider);
  async::Task<QVariantMap> calling =
      functions.call(QStringLiteral("getLeagueTeamInviteInfo"), {{QStringLiteral("code"), code}});
  const QVariantMap response = co_await calling;
  co_return leagueTeamInviteInfoFrom(response);
}

async::Task<std::vector<LeagueTeamCandidate>> myManagedTeamsOf(platform::state::Ref& ref) {
  async::Task<std::vector<teams::Team>> pendingTeams = ref.watch(teams::myTeamsProvider.future());
  const std::vector<teams::Team> myTeams = co_await pendingTeams;
  // Every membership is asked for before the first is awaited.
  std::vector<std::pair<teams::Team, async::Task<std::optional<teams::TeamMember>>>> memberships;
  for (const teams::Team& team : myTeams) {
    // A team without an id has no membership to ask for, so it does not become a candidate.
    if (!team.id) continue;
    // The team is stored beside its own task, so each answer stays matched to its team in whatever
    // order they arrive.
    memberships.emplace_back(team, ref.watch(teams::myMembershipOnTeamProvider(*team.id).future()));
  }
  std::vector<LeagueTeamCandidate> managed;
  for (auto& [team, pending] : memberships) {
    const std::optional<teams::TeamMember> member = co_await pending;
    // A missing membership counts as not managing, whereas a membership read that fails throws at
    // the co_await above and fails the whole list.
    if (member && teams::isManagerRole(member->role)) managed.push_back(LeagueTeamCandidate{team});
  }
  // Stable, so teams that compare equal keep their order from myTeams.
  std::stable_sort(managed.begin(), managed.end(), compareLeagueTeamCandidates);
  co_return managed;
}

const platform::state::FutureProvider<LeagueTeamInviteInfo>::Family<QString> leagueTeamInviteInfoProvider(
    "leagueTeamInviteInfoProvider", leagueTeamInviteInfoOf);
const platform::state::FutureProvider<std::vector<LeagueTeamCandidate>> myManagedTeamsProvider("myManagedTeamsProvider",
                                                                                               myManagedTeamsOf);

}  // namespace qv::leagues
