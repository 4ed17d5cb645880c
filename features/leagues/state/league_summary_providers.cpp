/*
 * Computes a league's team summaries, dashboard figures and dues roll-up. The summaries wait for
 * the teams, then for the current season with its games and divisions, and run one task per team
 * before sorting. The dashboard figures add up those summaries and count the season's games, while
 * the roll-up goes straight from the teams to their dues. Each computation reads the clock once,
 * so its teams are all judged at the same instant.
 */
#include "features/leagues/state/league_summary_providers.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "core/backend/backend_providers.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/leagues/data/league_dues_reads.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/state/league_repository_providers.h"
#include "features/teams/models/team_role.h"

// The computations hold their Ref by reference: the container keeps a
// provider's Ref alive until its computation ends.
namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace state = platform::state;

// Season data that the team tasks share through one pointer instead of copying it per team. Both
// lists stay empty when the league has no current season.
struct SeasonView {
  std::vector<LeagueGame> games;
  std::vector<OrgDivision> divisions;
};

// If several divisions list the team, the first one wins.
std::optional<QString> divisionOf(const std::vector<OrgDivision>& divisions, const QString& teamId) {
  for (const OrgDivision& division : divisions) {
    if (division.teamIds.contains(teamId)) return division.name;
  }
  return std::nullopt;
}

// Returns the first match, not the earliest time, so it relies on the games being ordered by
// start. A game starting exactly now is not next.
std::optional<core::DateTime> nextGameOf(const std::vector<LeagueGame>& games, const QString& teamId,
                                         const core::DateTime& now) {
  for (const LeagueGame& game : games) {
    if ((game.homeTeamId == teamId || game.awayTeamId == teamId) && game.startTime > now) return game.startTime;
  }
  return std::nullopt;
}

// Takes its arguments by value because the coroutine runs on after the call; the database is a
// bare pointer and must outlive the task. The team must have an id, which is dereferenced here
// without a check.
async::Task<OrgTeamSummary> buildTeamSummary(OrganizationRepository leagues, platform::docdb::Database* database,
                                             teams::Team team, std::shared_ptr<const SeasonView> season,
                                             core::DateTime now) {
  OrgTeamSummary summary{.team = team, .divisionName = divisionOf(season->divisions, *team.id)};
  // Both reads run side by side.
  async::Task<std::vector<TeamMemberWithId>> members = leagues.teamMembersWithIds(*team.id);
  async::Task<TeamDuesFigures> dues = teamDuesFigures(*database, team, now);
  std::optional<std::vector<TeamMemberWithId>> read;
  // Catching the members' failure here confines it to this team; otherwise it would reach whenAll
  // and fail the summaries of the whole league.
  try {
    read = co_await members;
  } catch (const std::exception&) {
    read.reset();
  }
  // Awaited before the members' result is checked, so the dues read has ended by the time this
  // coroutine returns, even when its figures go unused.
  const TeamDuesFigures figures = co_await dues;
  if (!read) {
    // The team and its division are already filled in; the player count, manager, next game and
    // dues keep their defaults.
    summary.loadFailed = true;
    co_return summary;
  }
  bool managerSeen = false;  // only the first admin or coach names the manager, even without a name
  for (const TeamMemberWithId& entry : *read) {
    if (!teams::isManagerRole(entry.member.role)) {
      ++summary.playerCount;
    } else if (!managerSeen) {
      managerSeen = true;
      summary.managerName = entry.member.displayName;
    }
  }
  summary.nextGameAt = nextGameOf(season->games, *team.id, now);
  summary.outstandingCents = figures.outstandingCents;
  summary.overdue = figures.overdue;
  co_return summary;
}

// Works for any row with a team. The stable sort keeps teams whose names differ only in case in
// their incoming order.
template <class T>
void sortByTeamName(std::vector<T>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const T& a, const T& b) { return a.team.name.toLower() < b.team.name.toLower(); });
}

}  // namespace

async::Task<std::vector<OrgTeamSummary>> orgTeamSummariesOf(state::Ref& ref, QString orgId) {
  const OrganizationRepository leagues = ref.watch(organizationRepositoryProvider);
  platform::docdb::Database* database = ref.watch(core::firebaseFirestoreProvider);
  async::Clock* clock = ref.watch(accounts::clockProvider);
  async::Task<std::vector<teams::Team>> pendingTeams = ref.watch(orgTeamsProvider(orgId).future());
  const std::vector<teams::Team> teamList = co_await pendingTeams;
  // Returns before the season is watched, so a league without teams does not recompute when its
  // season changes.
  if (teamList.empty()) co_return std::vector<OrgTeamSummary>{};

  async::Task<std::optional<OrgSeason>> pendingSeason = ref.watch(currentOrgSeasonProvider(orgId).future());
  const std::optional<OrgSeason> season = co_await pendingSeason;
  auto view = std::make_shared<SeasonView>();
  if (season && season->id) {
    // Both futures are obtained before either is awaited, so the games and the divisions load side
    // by side.
    async::Task<std::vector<LeagueGame>> games = ref.watch(orgGamesProvider(orgId, *season->id).future());
    async::Task<std::vector<OrgDivision>> divisions = ref.watch(orgDivisionsProvider(orgId, *season->id).future());
    view->games = co_await games;
    view->divisions = co_await divisions;
  }
  const core::DateTime now = accounts::nowOn(*clock);
  std::vector<async::Task<OrgTeamSummary>> pending;
  for (const teams::Team& team : teamList) {
    // buildTeamSummary dereferences the id, so a team without one is left out.
    if (team.id) pending.push_back(buildTeamSummary(leagues, database, team, view, now));
  }
  async::Task<std::vector<OrgTeamSummary>> all = async::whenAll(std::move(pending));
  std::vector<OrgTeamSummary> summaries = co_await all;
  sortByTeamName(summaries);
  co_return summaries;
}

async::Task<OrgDashboardStats> orgDashboardStatsOf(state::Ref& ref, QString orgId) {
  async::Clock* clock = ref.watch(accounts::clockProvider);
  // Goes through the provider rather than calling orgTeamSummariesOf, so the dashboard shares one
  // computation with other listeners instead of reading every team again.
  async::Task<std::vector<OrgTeamSummary>> pendingSummaries = ref.watch(orgTeamSummariesProvider(orgId).future());
  const std::vector<OrgTeamSummary> summaries = co_await pendingSummaries;
  async::Task<std::optional<OrgSeason>> pendingSeason = ref.watch(currentOrgSeasonProvider(orgId).future());
  const std::optional<OrgSeason> season = co_await pendingSeason;
  const core::DateTime now = accounts::nowOn(*clock);
  // A sliding week counted from this moment, not the end of the calendar week.
  const core::DateTime weekEnd = now.addMicroseconds(kWeekMicros);

  OrgDashboardStats stats;
  if (season && season->id) {
    async::Task<std::vector<LeagueGame>> pendingGames = ref.watch(orgGamesProvider(orgId, *season->id).future());
    const std::vector<LeagueGame> games = co_await pendingGames;
    // Counts the season's games rather than the teams' next games, so a game between two teams of
    // the league counts once.
    stats.gamesThisWeek = int(std::count_if(games.begin(), games.end(), [&](const LeagueGame& game) {
      return game.startTime > now && game.startTime < weekEnd;
    }));
  }
  stats.teams = int(summaries.size());
  for (const OrgTeamSummary& summary : summaries) {
    // A team marked loadFailed is still included in the team count but adds no players or dues.
    stats.players += summary.playerCount;
    stats.outstandingCents += summary.outstandingCents;
    if (summary.overdue) ++stats.overdueTeams;
  }
  co_return stats;
}

async::Task<std::vector<OrgTeamPaymentSummary>> orgPaymentsRollupOf(state::Ref& ref, QString orgId) {
  platform::docdb::Database* database = ref.watch(core::firebaseFirestoreProvider);
  async::Clock* clock = ref.watch(accounts::clockProvider);
  async::Task<std::vector<teams::Team>> pendingTeams = ref.watch(orgTeamsProvider(orgId).future());
  const std::vector<teams::Team> teamList = co_await pendingTeams;
  const core::DateTime now = accounts::nowOn(*clock);
  std::vector<async::Task<OrgTeamPaymentSummary>> pending;
  // Teams without an id are kept here, unlike in the summaries, so the two lists can differ in
  // length.
  for (const teams::Team& team : teamList) pending.push_back(teamPaymentSummary(*database, team, now));
  async::Task<std::vector<OrgTeamPaymentSummary>> all = async::whenAll(std::move(pending));
  std::vector<OrgTeamPaymentSummary> rows = co_await all;
  sortByTeamName(rows);
  co_return rows;
}

// The coroutine takes the league id by value, so it does not depend on the reference passed to
// this lambda once it suspends.
const platform::state::FutureProvider<std::vector<OrgTeamSummary>>::Family<QString> orgTeamSummariesProvider(
    "orgTeamSummariesProvider",
    [](platform::state::Ref& ref, const QString& orgId) { return orgTeamSummariesOf(ref, orgId); });
const platform::state::FutureProvider<OrgDashboardStats>::Family<QString> orgDashboardStatsProvider(
    "orgDashboardStatsProvider",
    [](platform::state::Ref& ref, const QString& orgId) { return orgDashboardStatsOf(ref, orgId); });
const platform::state::FutureProvider<std::vector<OrgTeamPaymentSummary>>::Family<QString> orgPaymentsRollupProvider(
    "orgPaymentsRollupProvider",
    [](platform::state::Ref& ref, const QString& orgId) { return orgPaymentsRollupOf(ref, orgId); });

}  // namespace qv::leagues
