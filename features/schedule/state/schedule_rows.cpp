/*
 * Builds the rows of the schedule, each an event with the team's tally and the signed-in user's
 * own answer. Both public functions share rowsOf and differ only in which event list they ask for.
 * It takes events, members and roster in turn, works out once who is playing, then starts the
 * reads of the answers and collects them in event order. The two providers run these functions per
 * team.
 */
#include "features/schedule/state/schedule_rows.h"

#include "features/accounts/state/auth_state_providers.h"
#include "features/schedule/state/event_providers.h"
#include "features/teams/state/team_providers.h"

namespace qv::schedule {

namespace {

namespace async = platform::async;
namespace state = platform::state;

using Events = std::vector<TeamEvent>;

// Chooses the event list that rowsOf starts from; everything after that is the same for both.
enum class Listed { upcoming, seasonPast };

// Waits for the events, the members, the roster and every event's answers,
// so a list still loading or failing shows as that, never as no events or
// nobody's answers. The answers' streams all start before the first is waited for.
async::Task<std::vector<ScheduleRow>> rowsOf(state::Ref& ref, QString teamId, Listed listed) {
  async::Task<Events> pendingEvents = listed == Listed::upcoming ? ref.watch(upcomingEventsProvider(teamId).future())
                                                                 : ref.watch(seasonPastEventsProvider(teamId).future());
  const Events events = co_await pendingEvents;
  async::Task<std::vector<teams::TeamMember>> pendingMembers = ref.watch(teams::teamMembersProvider(teamId).future());
  const std::vector<teams::TeamMember> members = co_await pendingMembers;
  async::Task<std::vector<teams::RosterEntry>> pendingRoster = ref.watch(teams::currentRosterProvider(teamId).future());
  const std::vector<teams::RosterEntry> roster = co_await pendingRoster;
  const std::optional<QString> uid = ref.watch(accounts::currentUidProvider);
  // The same list serves every event, so each row's tally adds up to the number of playing
  // members.
  QStringList playing;
  for (const teams::TeamMember& member : playingMembers(members, roster)) playing << member.uid;

  // Runs parallel to the events: slot i belongs to event i. An event without an id gets an empty
  // slot, since leaving it out would shift the answers of all later events.
  std::vector<std::optional<async::Task<teams::UidMap<Rsvp>>>> pendingRsvps;
  pendingRsvps.reserve(events.size());
  for (const TeamEvent& event : events) {
    if (event.id) {
      pendingRsvps.emplace_back(ref.watch(rsvpsByUidProvider(teamId, *event.id).future()));
    } else {
      pendingRsvps.emplace_back();
    }
  }
  std::vector<ScheduleRow> rows;
  rows.reserve(events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    // Stays empty for an event without an id, so with three playing members its tally is 3 without
    // reply.
    teams::UidMap<Rsvp> rsvps;
    if (pendingRsvps[i]) rsvps = co_await std::move(*pendingRsvps[i]);
    // Looked up among all the answers, not just those of playing members: a manager-only user sees
    // their own answer although the tally leaves it out. The pointer leads into this round's map,
    // so the status is copied into the row.
    const Rsvp* mine = uid ? rsvps.find(*uid) : nullptr;
    rows.push_back(ScheduleRow{events[i], tallyRsvps(playing, rsvps),
                               mine ? std::optional<RsvpStatus>(mine->status) : std::nullopt});
  }
  co_return rows;
}

}  // namespace

async::Task<std::vector<ScheduleRow>> scheduleRowsOf(state::Ref& ref, QString teamId) {
  return rowsOf(ref, std::move(teamId), Listed::upcoming);
}

async::Task<std::vector<ScheduleRow>> pastScheduleRowsOf(state::Ref& ref, QString teamId) {
  return rowsOf(ref, std::move(teamId), Listed::seasonPast);
}

const platform::state::FutureProvider<std::vector<ScheduleRow>>::Family<QString> scheduleRowsProvider(
    "scheduleRowsProvider",
    [](platform::state::Ref& ref, const QString& teamId) { return scheduleRowsOf(ref, teamId); });
const platform::state::FutureProvider<std::vector<ScheduleRow>>::Family<QString> pastScheduleRowsProvider(
    "pastScheduleRowsProvider",
    [](platform::state::Ref& ref, const QString& teamId) { return pastScheduleRowsOf(ref, teamId); });

}  // namespace qv::schedule
