/*
 * Puts together one member's season in a team: past and upcoming events, each paired with that
 * member's answer, plus the number of polls they created. playerSeasonStatsOf first waits for the
 * team's lists and its current season id, then sends each event list through memberAvailabilities,
 * which looks up one RSVP per event. The counting functions are plain calculations over a finished
 * PlayerSeasonStats and look only at its past entries. The provider at the end runs the whole for
 * a pair of team and member.
 */
#include "features/schedule/state/player_season_stats.h"

#include <algorithm>
#include <cmath>

#include "features/polls/state/poll_providers.h"
#include "features/schedule/state/availability_of.h"
#include "features/schedule/state/event_providers.h"
#include "features/teams/state/team_providers.h"

namespace qv::schedule {

namespace {

namespace async = platform::async;
namespace state = platform::state;

using Events = std::vector<TeamEvent>;

// Takes its arguments by value, so the coroutine owns them while it is suspended between reads,
// and the events can be moved into the result.
async::Task<std::vector<EventAvailability>> memberAvailabilities(EventRepository events, Events list, QString teamId,
                                                                 std::optional<QString> seasonId, QString uid) {
  std::vector<EventAvailability> result;
  result.reserve(list.size());
  for (TeamEvent& event : list) {
    Availability availability = Availability::noReply;
    // Without an event id or a current season there is no RSVP to address, so the entry stays
    // noReply and nothing is read.
    if (event.id && seasonId) {
      async::Task<std::optional<Rsvp>> reading = events.readRsvp(teamId, *seasonId, *event.id, uid);
      const std::optional<Rsvp> rsvp = co_await std::move(reading);
      availability = availabilityOf(rsvp ? std::optional(rsvp->status) : std::nullopt);
    }
    // The event is moved out only now, after its id has served for the read; moving it earlier
    // would leave nothing reliable to look up.
    result.push_back(EventAvailability{std::move(event), availability});
  }
  co_return result;
}

}  // namespace

int saidInCount(const PlayerSeasonStats& stats) {
  return int(std::count_if(stats.past.begin(), stats.past.end(),
                           [](const EventAvailability& entry) { return entry.availability == Availability::inYes; }));
}

// Maybe and out count as answers too; only noReply is left out.
int answeredCount(const PlayerSeasonStats& stats) {
  return int(std::count_if(stats.past.begin(), stats.past.end(),
                           [](const EventAvailability& entry) { return entry.availability != Availability::noReply; }));
}

std::optional<int> replyRatePercent(const PlayerSeasonStats& stats) {
  // Keeps the division below from running on zero, and lets callers tell "no past events" from a
  // rate of 0.
  if (stats.past.empty()) return std::nullopt;
  // Two answers over three events give 66.67, rounded to 67; two over six give 33.33, rounded to
  // 33.
  return int(std::lround(100.0 * answeredCount(stats) / double(stats.past.size())));
}

async::Task<PlayerSeasonStats> playerSeasonStatsOf(state::Ref& ref, QString teamId, QString uid) {
  const EventRepository events = ref.watch(eventRepositoryProvider);
  async::Task<Events> pendingPast = ref.watch(pastEventsProvider(teamId).future());
  Events past = co_await std::move(pendingPast);
  async::Task<Events> pendingUpcoming = ref.watch(upcomingEventsProvider(teamId).future());
  Events upcoming = co_await std::move(pendingUpcoming);
  async::Task<std::vector<polls::Poll>> pendingPolls = ref.watch(polls::pollsProvider(teamId).future());
  const std::vector<polls::Poll> teamPolls = co_await std::move(pendingPolls);
  async::Task<std::optional<QString>> pendingSeason = ref.watch(teams::currentSeasonIdProvider(teamId).future());
  const std::optional<QString> seasonId = co_await std::move(pendingSeason);

  PlayerSeasonStats stats;
  // The list is moved because it isn't needed again, while the ids are copied for the second pass
  // below.
  async::Task<std::vector<EventAvailability>> readingPast =
      memberAvailabilities(events, std::move(past), teamId, seasonId, uid);
  stats.past = co_await std::move(readingPast);
  async::Task<std::vector<EventAvailability>> readingUpcoming =
      memberAvailabilities(events, std::move(upcoming), teamId, seasonId, uid);
  stats.upcoming = co_await std::move(readingUpcoming);
  // Counts over the polls delivered for the team, with no regard to the season, so the figure can
  // be above zero while both event lists are empty.
  stats.pollsCreated = int(std::count_if(teamPolls.begin(), teamPolls.end(),
                                         [&](const polls::Poll& poll) { return poll.createdBy == uid; }));
  co_return stats;
}

const platform::state::FutureProvider<PlayerSeasonStats>::Family<QString, QString> playerSeasonStatsProvider(
    "playerSeasonStatsProvider", [](platform::state::Ref& ref, const QString& teamId, const QString& uid) {
      return playerSeasonStatsOf(ref, teamId, uid);
    });

}  // namespace qv::schedule
