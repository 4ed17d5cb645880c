/*
 * Defines the providers for a team, its members, invites, seasons and rosters. The base streams
 * come straight from the repositories; the others build on them, from the team to its current
 * season id, and from that id to the season and its roster. Since each step watches the one before
 * it, a new team snapshot can travel down the chain. The computations that await take the team id
 * by value, because they outlive the call that starts them.
 */
#include "features/teams/state/team_providers.h"

#include "features/teams/state/settled_source.h"
#include "features/teams/state/team_repository_providers.h"

// The future providers' computations hold their Ref by reference: the
// container keeps a provider's Ref alive until its computation ends, and
// after a disposal every use of it throws instead of reaching freed state.
namespace qv::teams {

namespace {

namespace async = platform::async;
namespace state = platform::state;

}  // namespace

async::Stream<Team> teamOf(state::Ref& ref, const QString& teamId) {
  return ref.watch(teamRepositoryProvider).watchTeam(teamId);
}

async::Stream<std::vector<TeamMember>> teamMembersOf(state::Ref& ref, const QString& teamId) {
  return ref.watch(teamRepositoryProvider).watchTeamMembers(teamId);
}

async::Stream<std::vector<TeamPendingInvite>> teamPendingInvitesOf(state::Ref& ref, const QString& teamId) {
  return ref.watch(teamRepositoryProvider).watchPendingInvites(teamId);
}

async::Stream<std::vector<Season>> seasonsOf(state::Ref& ref, const QString& teamId) {
  return ref.watch(teamRepositoryProvider).watchSeasons(teamId);
}

// Reduces the team stream to one field, so that what depends on the season id need not watch the
// whole team.
async::Task<std::optional<QString>> currentSeasonIdOf(state::Ref& ref, QString teamId) {
  async::Task<Team> team = ref.watch(teamProvider(teamId).future());
  const Team current = co_await team;
  co_return current.currentSeasonId;
}

// Waits in two steps, first for the id and then for the seasons. Without a running season it ends
// after the first and never watches the season list.
async::Task<std::optional<Season>> currentSeasonOf(state::Ref& ref, QString teamId) {
  async::Task<std::optional<QString>> pendingId = ref.watch(currentSeasonIdProvider(teamId).future());
  const std::optional<QString> seasonId = co_await pendingId;
  if (!seasonId) co_return std::nullopt;
  async::Task<std::vector<Season>> pendingSeasons = ref.watch(seasonsProvider(teamId).future());
  const std::vector<Season> seasons = co_await pendingSeasons;
  const auto running =
      std::find_if(seasons.begin(), seasons.end(), [&](const Season& season) { return season.id == seasonId; });
  // The id and the list come from separate streams and need not agree at every moment: with id
  // "s3" and a list of only "s2" and "s1" the result is none, not a failure.
  if (running == seasons.end()) co_return std::nullopt;
  co_return *running;
}

async::Task<std::optional<Season>> lastSeasonOf(state::Ref& ref, QString teamId) {
  async::Task<std::vector<Season>> pending = ref.watch(seasonsProvider(teamId).future());
  const std::vector<Season> seasons = co_await pending;
  if (seasons.empty()) co_return std::nullopt;
  // The front is the newest season only because seasonsProvider delivers newest first; a change of
  // that order would break this without an error.
  co_return seasons.front();
}

async::Stream<std::vector<RosterEntry>> rosterEntriesOf(state::Ref& ref, const QString& teamId,
                                                        const QString& seasonId) {
  return ref.watch(rosterRepositoryProvider).watchRosterEntries(teamId, seasonId);
}

// Follows the season id: while it loads the stream is silent, an error in it is rethrown, and once
// it is known the roster of that season is watched. The lambda may capture by reference because
// afterSettled calls it before returning.
async::Stream<std::vector<RosterEntry>> currentRosterOf(state::Ref& ref, const QString& teamId) {
  const RosterRepository rosters = ref.watch(rosterRepositoryProvider);
  return afterSettled(ref.watch(currentSeasonIdProvider(teamId)), [&](const std::optional<QString>& seasonId) {
    // An empty list is delivered instead of silence, so whoever awaits the roster, such as the
    // member names, gets an answer between seasons and does not load forever.
    if (!seasonId) return async::Stream<std::vector<RosterEntry>>::value({});
    return rosters.watchRosterEntries(teamId, *seasonId);
  });
}

// The stream functions are passed directly: they are not coroutines and use their reference
// parameters only during the call.
const platform::state::StreamProvider<Team>::Family<QString> teamProvider("teamProvider", teamOf);
const platform::state::StreamProvider<std::vector<TeamMember>>::Family<QString> teamMembersProvider(
    "teamMembersProvider", teamMembersOf);
const platform::state::StreamProvider<std::vector<TeamPendingInvite>>::Family<QString> teamPendingInvitesProvider(
    "teamPendingInvitesProvider", teamPendingInvitesOf);
const platform::state::StreamProvider<std::vector<Season>>::Family<QString> seasonsProvider("seasonsProvider",
                                                                                            seasonsOf);
// The lambda adapts the builder's reference to the by-value parameter, giving the coroutine its
// own copy of the id.
const platform::state::FutureProvider<std::optional<QString>>::Family<QString> currentSeasonIdProvider(
    "currentSeasonIdProvider",
    [](platform::state::Ref& ref, const QString& teamId) { return currentSeasonIdOf(ref, teamId); });
const platform::state::FutureProvider<std::optional<Season>>::Family<QString> currentSeasonProvider(
    "currentSeasonProvider",
    [](platform::state::Ref& ref, const QString& teamId) { return currentSeasonOf(ref, teamId); });
const platform::state::FutureProvider<std::optional<Season>>::Family<QString> lastSeasonProvider(
    "lastSeasonProvider", [](platform::state::Ref& ref, const QString& teamId) { return lastSeasonOf(ref, teamId); });
// Keyed by team and season together, so the rosters of two seasons are separate providers and can
// be watched side by side.
const platform::state::StreamProvider<std::vector<RosterEntry>>::Family<QString, QString> rosterEntriesProvider(
    "rosterEntriesProvider", rosterEntriesOf);
const platform::state::StreamProvider<std::vector<RosterEntry>>::Family<QString> currentRosterProvider(
    "currentRosterProvider", currentRosterOf);

}  // namespace qv::teams
