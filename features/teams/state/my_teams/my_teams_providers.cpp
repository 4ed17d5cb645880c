/*
 * Turns the team ids of the signed-in user into a live list of teams, and that list into sorted
 * summaries. The list is one combined stream over chunks of ids, which is built anew when the
 * watched user changes. The summaries wait for the list and then take two passes over it: provider
 * reads for every team first, count queries second. What the first pass gathers travels to the
 * second as TeamInputs. A team that throws in either pass goes through the same skip handler and
 * does not stop the others.
 */
#include "features/teams/state/my_teams/my_teams_providers.h"

#include <algorithm>

#include "core/backend/backend_providers.h"
#include "core/services/logger_provider.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/schedule/state/event_providers.h"
#include "features/teams/state/build_scope.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/my_teams/combine_latest_lists.h"
#include "features/teams/state/my_teams/team_id_chunks.h"
#include "features/teams/state/my_teams/teams_chunk_stream.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/state/team_repository_providers.h"

namespace qv::teams {

namespace {

namespace async = platform::async;
namespace state = platform::state;

// Two layers are checked: the async value may hold nothing yet, and the user inside it may be
// absent. Both give an empty list.
QList<QString> myTeamIds(state::Ref& ref) {
  const state::AsyncValue<std::optional<accounts::FirestoreUser>> user = ref.watch(accounts::currentUserStreamProvider);
  return user.value() && *user.value() ? (*user.value())->teamIds : QList<QString>{};
}

async::Task<RsvpCounts> nextEventRsvpCounts(state::Ref& ref, QString teamId, std::optional<QString> seasonId,
                                            std::optional<QString> eventId, int memberCount) {
  // Without both ids there is nothing to query, so the counts stay 0, noReply included, even when
  // the team has members.
  if (!seasonId || !eventId) co_return RsvpCounts{};
  const schedule::EventRepository events = ref.read(schedule::eventRepositoryProvider);
  async::Task<schedule::RsvpStatusCounts> counting = events.countRsvpsByStatus(teamId, *seasonId, *eventId);
  const schedule::RsvpStatusCounts counted = co_await counting;
  co_return rsvpCountsOf(counted, memberCount);
}

// What a team's summary reads of the providers, each waiting for the one
// before it.
struct TeamInputs {
  Team team;
  std::optional<TeamRole> role;
  std::optional<Season> currentSeason;
  std::optional<schedule::TeamEvent> nextEvent;
  std::optional<Season> lastSeason;
};

async::Task<TeamInputs> readTeamInputs(state::Ref& ref, Team team) {
  // Copied out before team is moved into inputs below; the later provider reads still need it.
  const QString teamId = *team.id;
  async::Task<std::optional<TeamMember>> pendingMembership = ref.watch(myMembershipOnTeamProvider(teamId).future());
  const std::optional<TeamMember> membership = co_await pendingMembership;
  TeamInputs inputs{.team = std::move(team),
                    .role = membership ? std::optional<TeamRole>(membership->role) : std::nullopt};
  async::Task<std::optional<Season>> pendingSeason = ref.watch(currentSeasonProvider(teamId).future());
  inputs.currentSeason = co_await pendingSeason;
  // Either the next event or the last season is read, never both, so a summary has at most one of
  // them.
  if (inputs.currentSeason) {
    async::Task<std::optional<schedule::TeamEvent>> pendingNext =
        ref.watch(schedule::nextEventProvider(teamId).future());
    inputs.nextEvent = co_await pendingNext;
  } else {
    async::Task<std::optional<Season>> pendingLast = ref.watch(lastSeasonProvider(teamId).future());
    inputs.lastSeason = co_await pendingLast;
  }
  co_return inputs;
}

// The member count and the next event's answers, one query each.
async::Task<TeamSummary> countTeam(state::Ref& ref, TeamInputs inputs) {
  // Copied because inputs.team is moved into the summary before the function ends.
  const QString teamId = *inputs.team.id;
  // Read, not watched: a change in the number of members does not by itself start a new
  // computation.
  async::Task<int> counting = ref.read(teamRepositoryProvider).countTeamMembers(teamId);
  const int memberCount = co_await counting;
  // The member count has to be known by now, since noReply is derived from it. A season or event
  // that carries no id of its own is treated like a missing one.
  async::Task<RsvpCounts> answers =
      nextEventRsvpCounts(ref, teamId, inputs.currentSeason ? inputs.currentSeason->id : std::nullopt,
                          inputs.nextEvent ? inputs.nextEvent->id : std::nullopt, memberCount);
  const RsvpCounts rsvpCounts = co_await answers;
  const TeamSummary summary{
      .team = std::move(inputs.team),
      .role = inputs.role,
      .currentSeason = inputs.currentSeason,
      .memberCount = memberCount,
      .nextEvent = inputs.nextEvent,
      .rsvpCounts = rsvpCounts,
      .lastSeason = inputs.lastSeason,
  };
  co_return summary;
}

}  // namespace

async::Stream<std::vector<Team>> myTeamsOf(state::Ref& ref) {
  // The chunk streams keep pointers to the database and the logger, so both must outlive the
  // returned stream.
  platform::docdb::Database& database = *ref.watch(core::firebaseFirestoreProvider);
  core::AppLogger& logger = *ref.watch(core::inAppLoggerProvider);
  // Repeats go before the split: an id in two chunks would bring its team into the joined list
  // twice.
  const QList<QString> ids = uniqueTeamIds(myTeamIds(ref));
  std::vector<async::Stream<std::vector<Team>>> chunks;
  // 65 ids make three streams. No ids make none, and combineLatestLists then answers with one
  // empty list, so listeners are not left waiting.
  for (const QList<QString>& chunk : chunkTeamIds(ids)) chunks.push_back(watchTeamsChunk(database, chunk, logger));
  return combineLatestLists(std::move(chunks));
}

// The providers come first for every team, the count queries after them:
// with every provider settled the first part runs through within the build,
// so every provider read is still watched when the queries return. (One
// first watched after a query would be let go by the next build, and started
// afresh when watched again.)
async::Task<std::vector<TeamSummary>> myTeamSummariesOf(state::Ref& ref) {
  // Created before the first wait, so that skip can tell later whether this computation is still
  // the current one.
  const BuildScope scope(ref);
  async::Task<std::vector<Team>> pendingTeams = ref.watch(myTeamsProvider.future());
  const std::vector<Team> teams = co_await pendingTeams;
  // Call this from a catch block only: the bare throw and std::current_exception() both need the
  // exception being handled. When the scope is no longer current, the exception leaves the whole
  // computation instead of skipping one team.
  const auto skip = [&](const QString& teamId) {
    // A computation whose outcome is dropped logs nothing.
    if (!scope.current()) throw;
    core::readInAppLogger(ref).logWarning(QStringLiteral("[myTeamSummaries] skipping team ") + teamId,
                                          std::current_exception(), state::captureStackTrace());
  };
  std::vector<TeamInputs> readable;
  for (const Team& team : teams) {
    // Teams without an id are passed over without a log line. This check also covers the unchecked
    // *team.id uses in both passes.
    if (!team.id) continue;
    try {
      async::Task<TeamInputs> reading = readTeamInputs(ref, team);
      TeamInputs inputs = co_await reading;
      readable.push_back(std::move(inputs));
    } catch (...) {
      skip(*team.id);
    }
  }
  std::vector<TeamSummary> summaries;
  for (TeamInputs& inputs : readable) {
    // Copied before inputs is moved into countTeam, because the catch block needs the id after the
    // move.
    const QString teamId = *inputs.team.id;
    try {
      async::Task<TeamSummary> counting = countTeam(ref, std::move(inputs));
      TeamSummary summary = co_await counting;
      summaries.push_back(std::move(summary));
    } catch (...) {
      skip(teamId);
    }
  }
  // Names that are equal in lower case compare as equal, so the stable sort leaves such teams in
  // the order of the team list.
  std::stable_sort(summaries.begin(), summaries.end(), compareTeamSummaries);
  co_return summaries;
}

const platform::state::StreamProvider<std::vector<Team>> myTeamsProvider("myTeamsProvider", myTeamsOf);
const platform::state::FutureProvider<std::vector<TeamSummary>> myTeamSummariesProvider("myTeamSummariesProvider",
                                                                                        myTeamSummariesOf);

}  // namespace qv::teams
